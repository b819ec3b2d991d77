#pragma once
// A neutral JSON value tree, shared by the JSON utility and the framework's JSON clients.
//   JsonKind          - what a value holds
//   JsonArray         - values in order
//   JsonObject        - named members in insertion order (names unique when built through Set or
//                       read by JsonUtility::Parse)
//   JsonValue         - null, bool, integer (int64), number (double), string, array or object
//   JsonKindMismatch  - "expected string, found integer", the words every reader of trees uses
//   JsonKindError     - what the As... accessors throw for a value of another kind
//
// Integers and numbers are different kinds: 3 and 3.0 are not equal values. The As...
// accessors expect the kind they name (JsonKindError otherwise); check the kind first when the
// tree comes from outside.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class JsonKind { Null, Bool, Integer, Number, String, Array, Object };

// "null", "bool", "integer", "number", "string", "array" or "object".
std::string_view JsonKindName(JsonKind kind);

// "expected <expected>, found <found>", in JsonKindName's words.
std::string JsonKindMismatch(JsonKind expected, JsonKind found);

class JsonKindError : public std::runtime_error {
public:
    JsonKindError(JsonKind expected, JsonKind found) : std::runtime_error(JsonKindMismatch(expected, found)) {}
};

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;
using JsonObject = std::vector<JsonMember>;

class JsonValue {
public:
    JsonValue() = default; // null
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : _value(value) {}
    JsonValue(int value) : _value(std::int64_t{value}) {}
    JsonValue(std::int64_t value) : _value(value) {}
    JsonValue(double value) : _value(value) {}
    JsonValue(std::string value) : _value(std::move(value)) {}
    JsonValue(std::string_view value) : _value(std::string(value)) {}
    JsonValue(const char* value) : _value(std::string(value)) {}
    JsonValue(JsonArray value) : _value(std::move(value)) {}
    JsonValue(JsonObject value) : _value(std::move(value)) {}

    JsonKind Kind() const { return static_cast<JsonKind>(_value.index()); }
    bool Is(JsonKind kind) const { return Kind() == kind; }
    bool IsNull() const { return Is(JsonKind::Null); }

    bool AsBool() const { return Get<bool>(JsonKind::Bool); }
    std::int64_t AsInteger() const { return Get<std::int64_t>(JsonKind::Integer); }
    double AsNumber() const { return Get<double>(JsonKind::Number); }
    const std::string& AsString() const { return Get<std::string>(JsonKind::String); }
    const JsonArray& AsArray() const { return Get<JsonArray>(JsonKind::Array); }
    JsonArray& AsArray() { return const_cast<JsonArray&>(std::as_const(*this).AsArray()); }
    const JsonObject& AsObject() const { return Get<JsonObject>(JsonKind::Object); }
    JsonObject& AsObject() { return const_cast<JsonObject&>(std::as_const(*this).AsObject()); }

    // The member named `name` of an object; nullptr when absent or when this is no object.
    const JsonValue* Find(std::string_view name) const;
    // Replaces the member named `name` in place, or appends it. This must be an object.
    void Set(std::string_view name, JsonValue value);

    friend bool operator==(const JsonValue&, const JsonValue&) = default;

private:
    template <typename T>
    const T& Get(JsonKind kind) const
    {
        if (const T* value = std::get_if<T>(&_value)) return *value;
        throw JsonKindError(kind, Kind());
    }

    // Alternatives in JsonKind order.
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject> _value;
};

} // namespace platform
