#pragma once
// Fields described once: the one list of a component's configuration fields and read-only
// properties that the level loader, the inspector, `dump` and the state hash all read.
//   FieldKind          - what a member holds: number, text, bool, vector, enum, references, list
//   FieldType          - a kind with its details (enum names, referenced type, list element)
//   FieldError         - a value that does not fit a member: "_moveSpeed: expected number, found string"
//   ReferenceResolver  - how a reader of values finds objects by path and templates by name
//   FieldDescription   - one member: name, type, read as a JsonValue, write (fields only)
//   FieldList<T>       - what T's DescribeFields fills, from member pointers and getters
//   RecordFields<R>    - the same for a plain record stored by value (a row of a level table)
//   FormatFieldValue   - the textual form of a value read from a member
//
// A component declares its description as a public static function, declared in its header
// and defined where it likes (the header only needs `template <typename> class FieldList;`):
//
//   class Door : public ComponentOf<Door> {
//   public:
//       static void DescribeFields(platform::FieldList<Door>& fields);
//       float _openSpeed = 2.0f;      // metres per second
//       Ref<Item> _keyPrefab;         // a template, by name
//       bool IsOpen() const;
//   };
//   void Door::DescribeFields(platform::FieldList<Door>& fields)
//   {
//       fields.Add("_openSpeed", &Door::_openSpeed)
//           .AddTemplate("_keyPrefab", &Door::_keyPrefab)
//           .Property("IsOpen", &Door::IsOpen);
//   }
//
// A class that derives through ComponentOf<T, Base> gets Base's members first (Base describes
// its own), so nobody lists a member twice. Member types and their values as JSON:
//   int, uint32_t, ... integer        float, double  integer or number
//   bool                              std::string    string
//   glm::vec2/3/4  array of numbers   enum E         its name as a string (DescribeEnum(E), found
//                                                    by argument-dependent lookup, gives the names)
//   Ref<SceneObject>  an object's path      Ref<C> (C a component or an interface)  the path of
//   the object that carries the C (its first one); with AddTemplate, the template's name instead
//   std::vector<M>  array of M          null  no reference (references only)
//   a record R      object of its members by name; members left out keep R's defaults
// Properties (read-only, for the inspector) may also return T* or a value of those types.
//
// An enumeration's names sit beside it (core/EnumNames.h).
//
// A record is a plain struct whose static DescribeFields(RecordFields<R>&) lists its members; its
// members hold values, not references (a level's reference rewriting does not look into records):
//
//   struct StatsByLevel {
//       float MoveSpeed = 3.5f; // metres per second
//       static void DescribeFields(platform::RecordFields<StatsByLevel>& fields) { fields.Add("MoveSpeed", &StatsByLevel::MoveSpeed); }
//   };
//   std::vector<StatsByLevel> _stats;  // in a level file: "_stats": [{"MoveSpeed": 3}, {"MoveSpeed": 4}]

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/EnumNames.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "hash/StateHasher.h"
#include "json/JsonValue.h"

namespace platform {

enum class FieldKind { Integer, Number, Text, Bool, Vector, Enum, ObjectRef, ComponentRef, TemplateRef, List, Record };

struct FieldType {
    FieldKind kind = FieldKind::Integer;
    int dimension = 0;                                      // Vector: 2, 3 or 4
    std::vector<std::pair<std::int64_t, std::string>> enumNames; // Enum: value and name
    std::string target;                                     // ComponentRef / TemplateRef: the type referred to; Record: its type
    std::shared_ptr<const FieldType> element;               // List: the element's type

    static FieldType Of(FieldKind kind, int dimension = 0)
    {
        FieldType type;
        type.kind = kind;
        type.dimension = dimension;
        return type;
    }
    // "number", "vector3", "enum ESide", "reference to Camera", "list of template Item", ...
    std::string Describe() const;
    bool IsReference() const { return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef || kind == FieldKind::TemplateRef; }
};

class FieldError : public std::runtime_error {
public:
    // `where`: the member ("_items[2]"), empty while not known yet; `problem`: what is wrong.
    FieldError(std::string where, std::string problem);
    const std::string& Where() const { return _where; }
    const std::string& Problem() const { return _problem; }
    // The same problem one level further out: "_items" + "[2]" or a member name.
    FieldError Within(const std::string& outer) const;

private:
    std::string _where;
    std::string _problem;
};

// Lookups the writer of a value supplies. A function may throw its own error (an ambiguous path);
// returning nullptr means "no such object", which becomes a FieldError naming the path.
struct ReferenceResolver {
    std::function<SceneObject*(std::string_view path)> findObject;
    std::function<SceneObject*(std::string_view name)> findTemplate;
};

struct FieldDescription {
    std::string name;
    FieldType type;
    bool configuration = true; // false: a read-only property
    // false: read from a device outside the simulation (a sound card's playback), which runs on
    // its own clock: shown by the inspector, left out of the state hash
    bool simulated = true;
    std::function<JsonValue(const Component&)> read;
    // Adds the value to the state hash as it stands, without making its JsonValue (a reference
    // as the names on its object's path).
    std::function<void(const Component&, StateHasher&)> hash;
    // Empty for a property. Throws FieldError (with `name` as its Where) for a value that does
    // not fit; the member is left as it was.
    std::function<void(Component&, const JsonValue&, const ReferenceResolver&)> write;
};

// The value's text: numbers as they read, strings bare, null as "none", arrays as "[a, b]".
std::string FormatFieldValue(const JsonValue& value);

template <typename R>
class RecordFields; // below: what a record's DescribeFields fills

namespace detail {

// The name a reference reads as: the path of the object (a template's own name).
JsonValue ReferenceText(const SceneObject* object, bool byTemplateName);
// The object a reference's text names; throws FieldError for a missing one or a value that is
// neither a string nor null (null gives nullptr).
SceneObject* ResolveReferenceText(const JsonValue& value, bool byTemplateName, const ReferenceResolver& resolver);
// Whether there is an object, and the names from it up to its root.
void HashReference(const SceneObject* object, StateHasher& hasher);
[[noreturn]] void ThrowKind(std::string_view expected, const JsonValue& found);
[[noreturn]] void ThrowNoComponent(const SceneObject& object, const std::string& typeName);

template <typename T>
std::string ShortTypeName()
{
    std::string name = TypeName<T>();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename M>
struct FieldCodec; // Type(), Read(const M&), Write(M&, value, resolver, byTemplateName)

template <typename M>
    requires(std::is_integral_v<M> && !std::is_same_v<M, bool>)
struct FieldCodec<M> {
    static FieldType Type(bool) { return FieldType::Of(FieldKind::Integer); }
    static JsonValue Read(const M& m) { return JsonValue(static_cast<std::int64_t>(m)); }
    static void Hash(const M& m, StateHasher& hasher) { hasher.Add(m); }
    static void Write(M& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        if (!v.Is(JsonKind::Integer)) ThrowKind("integer", v);
        const std::int64_t i = v.AsInteger();
        const bool tooSmall = std::is_signed_v<M> ? i < static_cast<std::int64_t>(std::numeric_limits<M>::min()) : i < 0;
        const bool tooLarge = i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<M>::max());
        if (tooSmall || tooLarge) throw FieldError("", std::to_string(i) + " is out of range");
        m = static_cast<M>(i);
    }
};

template <typename M>
    requires std::is_floating_point_v<M>
struct FieldCodec<M> {
    static FieldType Type(bool) { return FieldType::Of(FieldKind::Number); }
    static JsonValue Read(const M& m) { return JsonValue(static_cast<double>(m)); }
    static void Hash(const M& m, StateHasher& hasher) { hasher.Add(m); }
    static void Write(M& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        double value = 0.0;
        if (v.Is(JsonKind::Integer)) value = static_cast<double>(v.AsInteger());
        else if (v.Is(JsonKind::Number)) value = v.AsNumber();
        else ThrowKind("number", v);
        // A float can't hold every double: out of its range the conversion is undefined, so such
        // a value is refused rather than stored as something else.
        const double largest = static_cast<double>(std::numeric_limits<M>::max());
        if (!(value >= -largest && value <= largest)) throw FieldError("", FormatFieldValue(v) + " is out of range");
        m = static_cast<M>(value);
    }
};

template <>
struct FieldCodec<bool> {
    static FieldType Type(bool) { return FieldType::Of(FieldKind::Bool); }
    static JsonValue Read(const bool& m) { return JsonValue(m); }
    static void Hash(const bool& m, StateHasher& hasher) { hasher.Add(m); }
    static void Write(bool& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        if (!v.Is(JsonKind::Bool)) ThrowKind("bool", v);
        m = v.AsBool();
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldType Type(bool) { return FieldType::Of(FieldKind::Text); }
    static JsonValue Read(const std::string& m) { return JsonValue(m); }
    static void Hash(const std::string& m, StateHasher& hasher) { hasher.Add(m); }
    static void Write(std::string& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        if (!v.Is(JsonKind::String)) ThrowKind("string", v);
        m = v.AsString();
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static FieldType Type(bool) { return FieldType::Of(FieldKind::Vector, N); }
    static JsonValue Read(const V& m)
    {
        JsonArray values;
        for (int i = 0; i < N; ++i) values.emplace_back(static_cast<double>(m[i]));
        return JsonValue(std::move(values));
    }
    static void Hash(const V& m, StateHasher& hasher) { hasher.Add(m); }
    static void Write(V& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        const std::string expected = "an array of " + std::to_string(N) + " numbers";
        if (!v.Is(JsonKind::Array)) ThrowKind(expected, v);
        const JsonArray& values = v.AsArray();
        if (values.size() != static_cast<size_t>(N)) {
            throw FieldError("", "expected " + expected + ", found " + std::to_string(values.size()));
        }
        V result;
        for (int i = 0; i < N; ++i) {
            if (values[i].Is(JsonKind::Integer)) result[i] = static_cast<float>(values[i].AsInteger());
            else if (values[i].Is(JsonKind::Number)) result[i] = static_cast<float>(values[i].AsNumber());
            else throw FieldError("", "expected " + expected + ", found a " + std::string(JsonKindName(values[i].Kind())));
        }
        m = result;
    }
};

template <typename E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static FieldType Type(bool)
    {
        FieldType type = FieldType::Of(FieldKind::Enum);
        type.target = ShortTypeName<E>();
        for (const auto& entry : DescribeEnum(E{})) {
            type.enumNames.emplace_back(static_cast<std::int64_t>(entry.value), std::string(entry.name));
        }
        return type;
    }
    static JsonValue Read(const E& m)
    {
        for (const auto& entry : DescribeEnum(E{})) {
            if (entry.value == m) return JsonValue(entry.name);
        }
        return JsonValue(static_cast<std::int64_t>(m)); // a value without a name reads as its number
    }
    static void Hash(const E& m, StateHasher& hasher) { hasher.Add(static_cast<std::int64_t>(m)); }
    static void Write(E& m, const JsonValue& v, const ReferenceResolver&, bool)
    {
        if (!v.Is(JsonKind::String)) ThrowKind("the name of a " + ShortTypeName<E>(), v);
        std::string names;
        for (const auto& entry : DescribeEnum(E{})) {
            if (entry.name == v.AsString()) {
                m = entry.value;
                return;
            }
            names += names.empty() ? std::string(entry.name) : ", " + std::string(entry.name);
        }
        throw FieldError("", "'" + v.AsString() + "' is not a " + ShortTypeName<E>() + " (" + names + ")");
    }
};

// A reference or a pointer to an object or a component (for properties).
template <typename T>
struct ReferenceCodec {
    static FieldType Type(bool byTemplateName)
    {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return FieldType::Of(byTemplateName ? FieldKind::TemplateRef : FieldKind::ObjectRef);
        } else {
            FieldType type = FieldType::Of(byTemplateName ? FieldKind::TemplateRef : FieldKind::ComponentRef);
            type.target = ShortTypeName<T>();
            return type;
        }
    }
    static JsonValue Read(const T* target, bool byTemplateName)
    {
        if (!target) return JsonValue();
        if constexpr (std::is_same_v<T, SceneObject>) return ReferenceText(target, byTemplateName);
        else {
            const auto* component = dynamic_cast<const Component*>(target);
            return ReferenceText(component ? &component->Owner() : nullptr, byTemplateName);
        }
    }
    static void Hash(const T* target, StateHasher& hasher)
    {
        if constexpr (std::is_same_v<T, SceneObject>) HashReference(target, hasher);
        else {
            const auto* component = dynamic_cast<const Component*>(target);
            HashReference(component ? &component->Owner() : nullptr, hasher);
        }
    }
    static T* Resolve(const JsonValue& v, const ReferenceResolver& resolver, bool byTemplateName)
    {
        SceneObject* object = ResolveReferenceText(v, byTemplateName, resolver);
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return object;
        else {
            T* component = object->GetComponent<T>();
            if (!component) ThrowNoComponent(*object, ShortTypeName<T>());
            return component;
        }
    }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static FieldType Type(bool byTemplateName) { return ReferenceCodec<T>::Type(byTemplateName); }
    static JsonValue Read(const Ref<T>& m) { return ReferenceCodec<T>::Read(m.Get(), false); }
    static JsonValue ReadAs(const Ref<T>& m, bool byTemplateName) { return ReferenceCodec<T>::Read(m.Get(), byTemplateName); }
    static void Hash(const Ref<T>& m, StateHasher& hasher) { ReferenceCodec<T>::Hash(m.Get(), hasher); }
    static void Write(Ref<T>& m, const JsonValue& v, const ReferenceResolver& resolver, bool byTemplateName)
    {
        m = Ref<T>(ReferenceCodec<T>::Resolve(v, resolver, byTemplateName));
    }
};

template <typename T>
struct FieldCodec<T*> {
    static FieldType Type(bool) { return ReferenceCodec<std::remove_const_t<T>>::Type(false); }
    static JsonValue Read(T* m) { return ReferenceCodec<std::remove_const_t<T>>::Read(m, false); }
    static void Hash(T* m, StateHasher& hasher) { ReferenceCodec<std::remove_const_t<T>>::Hash(m, hasher); }
};

template <typename M>
struct FieldCodec<std::vector<M>> {
    static FieldType Type(bool byTemplateName)
    {
        FieldType type = FieldType::Of(FieldKind::List);
        type.element = std::make_shared<const FieldType>(FieldCodec<M>::Type(byTemplateName));
        return type;
    }
    static JsonValue ReadAs(const std::vector<M>& m, bool byTemplateName)
    {
        JsonArray values;
        for (const M& element : m) values.push_back(ReadElement(element, byTemplateName));
        return JsonValue(std::move(values));
    }
    static JsonValue Read(const std::vector<M>& m) { return ReadAs(m, false); }
    static void Hash(const std::vector<M>& m, StateHasher& hasher)
    {
        hasher.Add(m.size());
        for (const M& element : m) FieldCodec<M>::Hash(element, hasher);
    }
    static void Write(std::vector<M>& m, const JsonValue& v, const ReferenceResolver& resolver, bool byTemplateName)
    {
        if (!v.Is(JsonKind::Array)) ThrowKind("array", v);
        std::vector<M> result(v.AsArray().size());
        for (size_t i = 0; i < result.size(); ++i) {
            try {
                FieldCodec<M>::Write(result[i], v.AsArray()[i], resolver, byTemplateName);
            } catch (const FieldError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        m = std::move(result);
    }

private:
    static JsonValue ReadElement(const M& element, bool byTemplateName)
    {
        if constexpr (requires { FieldCodec<M>::ReadAs(element, byTemplateName); }) {
            return FieldCodec<M>::ReadAs(element, byTemplateName);
        } else {
            return FieldCodec<M>::Read(element);
        }
    }
};

// Whether a member of type M refers to objects (a record may not hold one).
template <typename M>
struct HoldsReference : std::false_type {};
template <typename T>
struct HoldsReference<Ref<T>> : std::true_type {};
template <typename T>
struct HoldsReference<T*> : std::true_type {};
template <typename M>
struct HoldsReference<std::vector<M>> : HoldsReference<M> {};

template <typename R>
concept DescribedRecord = std::is_class_v<R> && requires(RecordFields<R>& fields) { R::DescribeFields(fields); };

template <typename R>
    requires DescribedRecord<R>
struct FieldCodec<R> {
    static FieldType Type(bool)
    {
        FieldType type = FieldType::Of(FieldKind::Record);
        type.target = ShortTypeName<R>();
        return type;
    }
    static JsonValue Read(const R& m)
    {
        JsonObject members;
        for (const auto& member : Members()) members.emplace_back(member.name, member.read(m));
        return JsonValue(std::move(members));
    }
    static void Hash(const R& m, StateHasher& hasher)
    {
        for (const auto& member : Members()) member.hash(m, hasher);
    }
    static void Write(R& m, const JsonValue& v, const ReferenceResolver& resolver, bool)
    {
        if (!v.Is(JsonKind::Object)) ThrowKind("object", v);
        const auto members = Members();
        R result = m;
        for (const auto& entry : v.AsObject()) {
            // Named, not bound: clang 14 can't capture a structured binding in a lambda.
            const std::string& name = entry.first;
            const JsonValue& value = entry.second;
            const auto found = std::find_if(members.begin(), members.end(), [&](const auto& member) { return member.name == name; });
            if (found == members.end()) throw FieldError("." + name, "no such field on " + ShortTypeName<R>());
            try {
                found->write(result, value, resolver);
            } catch (const FieldError& e) {
                throw e.Within("." + name);
            }
        }
        m = std::move(result);
    }

private:
    static auto Members()
    {
        RecordFields<R> fields;
        R::DescribeFields(fields);
        return fields.Members();
    }
};

template <typename M>
JsonValue ReadMember(const M& value, bool byTemplateName)
{
    if constexpr (requires { FieldCodec<M>::ReadAs(value, byTemplateName); }) return FieldCodec<M>::ReadAs(value, byTemplateName);
    else return FieldCodec<M>::Read(value);
}

// The Base of ComponentOf<T, Base>; void when T derives from no ComponentOf of its own.
template <typename T>
struct DescribedBaseOf {
    template <typename B>
    static B* From(ComponentOf<T, B>*);
    static void* From(...);
    using type = std::remove_pointer_t<decltype(From(static_cast<T*>(nullptr)))>;
};

} // namespace detail

template <typename R>
class RecordFields {
public:
    struct Member {
        std::string name;
        std::function<JsonValue(const R&)> read;
        std::function<void(R&, const JsonValue&, const ReferenceResolver&)> write;
        std::function<void(const R&, StateHasher&)> hash;
    };

    // A member holding a value (no reference: see the top of this file).
    template <typename M>
    RecordFields& Add(std::string name, M R::*member)
    {
        static_assert(!detail::HoldsReference<M>::value, "a record holds values; references stay on components");
        _members.push_back(Member{std::move(name), [member](const R& r) { return detail::ReadMember<M>(r.*member, false); },
                                  [member](R& r, const JsonValue& v, const ReferenceResolver& resolver) {
                                      detail::FieldCodec<M>::Write(r.*member, v, resolver, false);
                                  },
                                  [member](const R& r, StateHasher& hasher) { detail::FieldCodec<M>::Hash(r.*member, hasher); }});
        return *this;
    }

    const std::vector<Member>& Members() const { return _members; }

private:
    std::vector<Member> _members;
};

template <typename T>
class FieldList {
public:
    // A configuration field: written by the loader and `set`, read by the inspector.
    template <typename C, typename M>
        requires std::is_base_of_v<C, T>
    FieldList& Add(std::string name, M C::*member)
    {
        return AddMember(std::move(name), member, false);
    }
    // A field that refers to templates by name (a Ref<X> or a list of them).
    template <typename C, typename M>
        requires std::is_base_of_v<C, T>
    FieldList& AddTemplate(std::string name, M C::*member)
    {
        return AddMember(std::move(name), member, true);
    }
    // A property read from a device that runs on its own clock (see FieldDescription::simulated).
    template <typename Getter>
    FieldList& DeviceProperty(std::string name, Getter getter)
    {
        Property(std::move(name), std::move(getter));
        _members.back().simulated = false;
        return *this;
    }
    // A read-only property: a const member function of T (or a base) or a callable on const T&.
    template <typename Getter>
    FieldList& Property(std::string name, Getter getter)
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldDescription field;
        field.name = std::move(name);
        field.type = detail::FieldCodec<Value>::Type(false);
        field.configuration = false;
        field.read = [getter](const Component& c) {
            return detail::ReadMember<Value>(std::invoke(getter, static_cast<const T&>(c)), false);
        };
        field.hash = [getter](const Component& c, StateHasher& hasher) {
            detail::FieldCodec<Value>::Hash(std::invoke(getter, static_cast<const T&>(c)), hasher);
        };
        _members.push_back(std::move(field));
        return *this;
    }

    std::vector<FieldDescription>& Members() { return _members; }

private:
    template <typename C, typename M>
    FieldList& AddMember(std::string name, M C::*member, bool byTemplateName)
    {
        FieldDescription field;
        field.name = name;
        field.type = detail::FieldCodec<M>::Type(byTemplateName);
        field.read = [member, byTemplateName](const Component& c) {
            return detail::ReadMember<M>(static_cast<const T&>(c).*member, byTemplateName);
        };
        field.hash = [member](const Component& c, StateHasher& hasher) {
            detail::FieldCodec<M>::Hash(static_cast<const T&>(c).*member, hasher);
        };
        field.write = [member, byTemplateName, name](Component& c, const JsonValue& v, const ReferenceResolver& resolver) {
            try {
                detail::FieldCodec<M>::Write(static_cast<T&>(c).*member, v, resolver, byTemplateName);
            } catch (const FieldError& e) {
                throw e.Within(name);
            }
        };
        _members.push_back(std::move(field));
        return *this;
    }

    std::vector<FieldDescription> _members;
};

// Every member of T: its described bases' first, then its own (an empty list for a class that
// describes nothing).
template <typename T>
std::vector<FieldDescription> DescribeMembers()
{
    FieldList<T> list;
    using Base = typename detail::DescribedBaseOf<T>::type;
    if constexpr (!std::is_void_v<Base> && !std::is_same_v<Base, Component>) {
        list.Members() = DescribeMembers<Base>();
    }
    if constexpr (requires(FieldList<T>& fields) { T::DescribeFields(fields); }) T::DescribeFields(list);
    return std::move(list.Members());
}

} // namespace platform
