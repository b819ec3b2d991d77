/*
 * Reads and writes an object's state by name, from two sources: a built-in table of transform
 * accessors and the field descriptions held by a component registry. A name pair is tested against
 * "Transform" first; otherwise the registry leads to a live component and its field description,
 * whose own read and write functions do the work. Text takes a step of its own: ParseMemberValue
 * turns a word into JSON shaped by a field type, ready for WriteMember. Failed look-ups and words
 * that don't parse are thrown as InspectError, and writing turns a FieldError into one too.
 */
#include "core/Inspector.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {

using Vec3Codec = detail::FieldCodec<glm::vec3>;

// The members every object has, as "Transform".
struct TransformMember {
    std::string_view name;
    FieldType type;
    std::function<JsonValue(const SceneObject&)> read;
    std::function<void(SceneObject&, const JsonValue&)> write; // empty: read-only
};

// The value is converted before a setter is called, so when the codec throws, the object has not
// been touched.
glm::vec3 ReadVector(const JsonValue& value)
{
    glm::vec3 v(0.0f);
    Vec3Codec::Write(v, value, {}, false);
    return v;
}

// Built on each use: a handful of entries, and no table outlives a call.
std::vector<TransformMember> TransformMembers()
{
    const FieldType vector = FieldType::Of(FieldKind::Vector, 3);
    const FieldType flag = FieldType::Of(FieldKind::Bool);
    // Writers go through SceneObject's setters, which mark the cached world matrices stale and
    // pass activity changes on. Rotation is stored as a quaternion, so the angles read back are
    // worked out afresh: writing 0,180,0 can read back as about 180 degrees on x and z with y near
    // 0, which is the same rotation.
    return std::vector<TransformMember>{
        {"LocalPosition", vector, [](const SceneObject& o) { return Vec3Codec::Read(o.LocalPosition()); },
         [](SceneObject& o, const JsonValue& v) { o.SetLocalPosition(ReadVector(v)); }},
        {"LocalRotation", vector,
         [](const SceneObject& o) { return Vec3Codec::Read(glm::degrees(glm::eulerAngles(o.LocalRotation()))); },
         [](SceneObject& o, const JsonValue& v) { o.SetLocalRotation(glm::quat(glm::radians(ReadVector(v)))); }},
        {"LocalScale", vector, [](const SceneObject& o) { return Vec3Codec::Read(o.LocalScale()); },
         [](SceneObject& o, const JsonValue& v) { o.SetLocalScale(ReadVector(v)); }},
        {"ActiveSelf", flag, [](const SceneObject& o) { return JsonValue(o.ActiveSelf()); },
         [](SceneObject& o, const JsonValue& v) {
             bool active = true;
             detail::FieldCodec<bool>::Write(active, v, {}, false);
             o.SetActive(active);
         }},
        {"Position", vector, [](const SceneObject& o) { return Vec3Codec::Read(o.Position()); }, nullptr},
        {"ActiveInHierarchy", flag, [](const SceneObject& o) { return JsonValue(o.ActiveInHierarchy()); }, nullptr},
    };
}

constexpr std::string_view kTransform = "Transform";

std::string MemberNames(const std::vector<std::string_view>& names)
{
    std::string text;
    // The separator goes in only once there is text, so two names give "A, B" and an empty list
    // gives an empty string.
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

TransformMember FindTransformMember(std::string_view member)
{
    std::vector<std::string_view> names;
    // The table is a temporary that ends with this loop, so the match is moved out and returned by
    // value. The collected names are still used after the loop, which works because they view
    // string literals and not the table's memory.
    for (TransformMember& m : TransformMembers()) {
        if (m.name == member) return std::move(m);
        names.push_back(m.name);
    }
    throw InspectError("Transform has no member '" + std::string(member) + "' (members: " + MemberNames(names) + ")");
}

// The component of the named type on `object` and that type's member.
std::pair<Component*, const FieldDescription*> FindMember(const ComponentRegistry& registry, const SceneObject& object,
                                                          std::string_view component, std::string_view member)
{
    const ComponentType* type = registry.Find(component);
    if (!type) throw InspectError("no component type '" + std::string(component) + "'");
    Component* found = nullptr;
    for (const auto& c : object.Components()) {
        // A component marked destroyed can still be in the list, so a live one further on is taken
        // instead. With two live components of one type, only the first can be reached by name.
        if (!c->IsDestroyed() && type->IsInstance(*c)) {
            found = c.get();
            break;
        }
    }
    if (!found) throw InspectError("'" + object.Path() + "' has no " + type->Name());
    // The search uses the type that was named, not the component's own: when a base type's name
    // finds a derived component, only the members listed for the base type are available.
    const FieldDescription* field = type->FindMember(member);
    if (!field) {
        std::vector<std::string_view> names;
        for (const FieldDescription& m : type->Members()) names.push_back(m.name);
        throw InspectError(type->Name() + " has no member '" + std::string(member) + "'" +
                           (names.empty() ? " (it describes none)" : " (members: " + MemberNames(names) + ")"));
    }
    return {found, field};
}

MemberReading Reading(const FieldDescription& field, const Component& component)
{
    return {field.name, field.type, field.configuration, field.read(component)};
}

// Empty parts are kept: "1,,2" gives three parts and an empty word gives one empty part. The parts
// are views into `word` and must not outlive its text.
std::vector<std::string_view> SplitList(std::string_view word)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Equality is allowed so that a trailing comma gives a last empty part: after "1," start is 2,
    // the size of the word, and one more pass adds "".
    while (start <= word.size()) {
        const size_t end = word.find(',', start);
        parts.push_back(word.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Quoted(std::string_view word)
{
    return "'" + std::string(word) + "'";
}

} // namespace

std::vector<ComponentReading> InspectObject(const ComponentRegistry& registry, const SceneObject& object)
{
    std::vector<ComponentReading> readings;
    ComponentReading transform{std::string(kTransform), {}};
    for (const TransformMember& m : TransformMembers()) {
        transform.members.push_back({std::string(m.name), m.type, static_cast<bool>(m.write), m.read(object)});
    }
    readings.push_back(std::move(transform));
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        const ComponentType* type = registry.TypeOf(*c);
        const Component& component = *c;
        // Component is polymorphic, so typeid names the object's actual class and an unregistered
        // component doesn't show up as plain "Component".
        ComponentReading reading{type ? type->Name() : DemangledName(typeid(component)), {}};
        if (type) {
            for (const FieldDescription& field : type->Members()) reading.members.push_back(Reading(field, *c));
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}

MemberReading ReadMember(const ComponentRegistry& registry, const SceneObject& object, std::string_view component,
                         std::string_view member)
{
    // This test comes before the registry, so a registered type called "Transform" could not be
    // reached by that name.
    if (component == kTransform) {
        const TransformMember m = FindTransformMember(member);
        return {std::string(m.name), m.type, static_cast<bool>(m.write), m.read(object)};
    }
    const auto [found, field] = FindMember(registry, object, component, member);
    return Reading(*field, *found);
}

void WriteMember(const ComponentRegistry& registry, SceneObject& object, std::string_view component, std::string_view member,
                 const JsonValue& value, const ReferenceResolver& resolver)
{
    // Both branches sit inside the try, so a FieldError from either is turned into an
    // InspectError. InspectErrors thrown in here are not FieldErrors and pass through unchanged.
    try {
        if (component == kTransform) {
            const TransformMember m = FindTransformMember(member);
            // Calling an empty std::function would throw std::bad_function_call, so read-only
            // members have to be stopped here.
            if (!m.write) throw InspectError("Transform." + std::string(member) + " is read-only");
            m.write(object, value);
            return;
        }
        const auto [found, field] = FindMember(registry, object, component, member);
        if (!field->write) throw InspectError(std::string(component) + "." + field->name + " is read-only");
        field->write(*found, value, resolver);
    } catch (const FieldError& e) {
        // With an empty Where(), a failed write to LocalScale reads "Transform.LocalScale: " and
        // then the error's text. Otherwise only "Transform." is put in front, so that text has to
        // name the member itself.
        throw InspectError(std::string(component) + "." + (e.Where().empty() ? std::string(member) + ": " : "") + e.what());
    }
}

JsonValue ParseMemberValue(const FieldType& type, std::string_view word)
{
    switch (type.kind) {
    case FieldKind::Integer: {
        std::int64_t value = 0;
        // from_chars stops at the first character it can't use, so the end must be checked as well
        // as the error: "12x" stops after 12 and is refused. An empty word, a leading '+' and a
        // number beyond 64 bits are refused too.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) throw InspectError(Quoted(word) + " is not a whole number");
        return JsonValue(value);
    }
    case FieldKind::Number: {
        // strtod needs a terminated string, which a view doesn't promise, hence the copy.
        const std::string text(word);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // For an empty text the end pointer equals the start, which is also start plus size, so
        // emptiness needs its own test.
        if (text.empty() || end != text.c_str() + text.size()) throw InspectError(Quoted(word) + " is not a number");
        // strtod accepts "inf" and "nan" and returns infinity for an overflow such as "1e999"; all
        // three stop here.
        if (!std::isfinite(value)) throw InspectError(Quoted(word) + " is out of range");
        return JsonValue(value);
    }
    case FieldKind::Bool:
        if (word == "true") return JsonValue(true);
        if (word == "false") return JsonValue(false);
        throw InspectError(Quoted(word) + " is not true or false");
    case FieldKind::Text: return JsonValue(word);
    case FieldKind::Enum: {
        // A misspelt name must not compare as merely different.
        std::string names;
        // The enumeration's name is passed on, not its number. When no name matches, the loop has
        // gathered all of them for the message.
        for (const auto& [value, name] : type.enumNames) {
            if (name == word) return JsonValue(word);
            names += (names.empty() ? "" : ", ") + name;
        }
        throw InspectError(Quoted(word) + " is not a " + type.target + " (" + names + ")");
    }
    case FieldKind::Vector: {
        const std::vector<std::string_view> parts = SplitList(word);
        // Only the count is checked here: for dimension 3, "1,0" is refused at once, while "1,,2"
        // has three parts and fails below when its empty part is parsed as a number.
        if (parts.size() != static_cast<size_t>(type.dimension)) {
            throw InspectError(Quoted(word) + " is not " + std::to_string(type.dimension) + " numbers separated by commas");
        }
        JsonArray values;
        for (std::string_view part : parts) values.push_back(ParseMemberValue(FieldType::Of(FieldKind::Number), part));
        return JsonValue(std::move(values));
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    // "none" is reserved in this position, so an object that really has that name can't be
    // referred to by the bare word.
    case FieldKind::TemplateRef: return word == "none" ? JsonValue() : JsonValue(word);
    case FieldKind::List: {
        JsonArray values;
        // SplitList gives one empty part for an empty word, so without this test an empty list of
        // texts would become a list holding one empty text.
        if (!word.empty()) {
            for (std::string_view part : SplitList(word)) values.push_back(ParseMemberValue(*type.element, part));
        }
        return JsonValue(std::move(values));
    }
    case FieldKind::Record: throw InspectError("a " + type.target + " record is set in the level file, not from one word");
    }
    // Each case above returns or throws, so only a kind without a case gets here.
    throw InspectError("a member of an unknown kind");
}

std::pair<std::string, std::string> SplitMemberName(std::string_view componentDotMember)
{
    // The split is at the first dot, so "A.b.c" gives "A" and "b.c". A dot at either end leaves
    // one name empty and is refused.
    const size_t dot = componentDotMember.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == componentDotMember.size()) {
        throw InspectError(Quoted(componentDotMember) + " is not Component.Member");
    }
    return {std::string(componentDotMember.substr(0, dot)), std::string(componentDotMember.substr(dot + 1))};
}

} // namespace platform
