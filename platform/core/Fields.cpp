/*
 * Turns field types and values into readable text, and holds the shared steps for hashing, writing
 * and resolving reference fields. ReferenceText and ResolveReferenceText are counterparts: the
 * same byTemplateName flag must be given to both, as it chooses between template names and object
 * paths. The detail helpers throw FieldError with an empty location, which a caller can fill in
 * through Within.
 */
#include "core/Fields.h"

#include <iomanip>
#include <sstream>

namespace platform {

std::string FieldType::Describe() const
{
    switch (kind) {
    case FieldKind::Integer: return "integer";
    case FieldKind::Number: return "number";
    case FieldKind::Text: return "text";
    case FieldKind::Bool: return "bool";
    case FieldKind::Vector: return "vector" + std::to_string(dimension);
    case FieldKind::Enum: return "enum " + target;
    case FieldKind::ObjectRef: return "reference to an object";
    case FieldKind::ComponentRef: return "reference to " + target;
    case FieldKind::TemplateRef: return target.empty() ? "template" : "template " + target;
    // Nested lists recurse, giving text such as "list of list of integer"; a list without an
    // element type ends in "?".
    case FieldKind::List: return "list of " + (element ? element->Describe() : std::string("?"));
    case FieldKind::Record: return "record " + target;
    }
    return "?";
}

// The base is initialised before the members, so the message is built from both strings before
// they are moved from. An empty location also drops the ": " separator.
FieldError::FieldError(std::string where, std::string problem)
    : std::runtime_error(where.empty() ? problem : where + ": " + problem), _where(std::move(where)), _problem(std::move(problem))
{
}

FieldError FieldError::Within(const std::string& outer) const
{
    // No separator is added, so the caller's prefix must bring its own: outer "points" around
    // "[2]" gives "points[2]", while a nested name needs "outer.".
    return FieldError(outer + _where, _problem);
}

std::string FormatFieldValue(const JsonValue& value)
{
    switch (value.Kind()) {
    case JsonKind::Null: return "none";
    case JsonKind::Bool: return value.AsBool() ? "true" : "false";
    case JsonKind::Integer: return std::to_string(value.AsInteger());
    case JsonKind::Number: {
        // Seven significant digits hide the noise of a float widened to double: 0.1f prints as
        // 0.1, and 1234567.8 as 1234568.
        std::ostringstream text;
        // + 0.0 turns -0 (an Euler angle often comes out so) into 0.
        text << std::setprecision(7) << value.AsNumber() + 0.0;
        return text.str();
    }
    case JsonKind::String: return value.AsString();
    case JsonKind::Array: {
        std::string text = "[";
        for (const JsonValue& element : value.AsArray()) {
            if (text.size() > 1) text += ", ";
            text += FormatFieldValue(element);
        }
        return text + "]";
    }
    case JsonKind::Object: {
        std::string text = "{";
        for (const auto& [name, member] : value.AsObject()) {
            if (text.size() > 1) text += ", ";
            text += name + ": " + FormatFieldValue(member);
        }
        return text + "}";
    }
    }
    return "?";
}

namespace detail {

void HashReference(const SceneObject* object, StateHasher& hasher)
{
    // The leading flag keeps a null reference distinct from a set one. Names then go in from the
    // object up to its root, so an "Arm" under "Robot" adds true, "Arm", "Robot", and no address
    // or id enters the hash.
    hasher.Add(object != nullptr);
    for (; object; object = object->Parent()) hasher.Add(object->Name());
}

JsonValue ReferenceText(const SceneObject* object, bool byTemplateName)
{
    if (!object) return JsonValue();
    return JsonValue(byTemplateName ? object->Name() : object->Path());
}

SceneObject* ResolveReferenceText(const JsonValue& value, bool byTemplateName, const ReferenceResolver& resolver)
{
    // Null clears the reference before the resolver is touched, so it works even where no lookup
    // is provided. Past this point the result is a found object or a FieldError.
    if (value.IsNull()) return nullptr;
    if (!value.Is(JsonKind::String)) ThrowKind(byTemplateName ? "a template name (string) or null" : "a path (string) or null", value);
    const std::string& text = value.AsString();
    const auto& find = byTemplateName ? resolver.findTemplate : resolver.findObject;
    if (!find) throw FieldError("", "no way to look up '" + text + "' here");
    SceneObject* object = find(text);
    if (!object) throw FieldError("", byTemplateName ? "no template named '" + text + "'" : "no object at '" + text + "'");
    return object;
}

void ThrowKind(std::string_view expected, const JsonValue& found)
{
    throw FieldError("", "expected " + std::string(expected) + ", found " + std::string(JsonKindName(found.Kind())));
}

void ThrowNoComponent(const SceneObject& object, const std::string& typeName)
{
    throw FieldError("", "'" + object.Path() + "' has no " + typeName);
}

} // namespace detail

} // namespace platform
