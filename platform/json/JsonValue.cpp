/*
 * Supplies the wording for kind mismatches and the access to object members by name. Members are
 * found by a linear search over a vector, which keeps insertion order but makes a lookup cost time
 * in proportion to the member count.
 */
#include "json/JsonValue.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform {

std::string_view JsonKindName(JsonKind kind)
{
    switch (kind) {
    case JsonKind::Null: return "null";
    case JsonKind::Bool: return "bool";
    case JsonKind::Integer: return "integer";
    case JsonKind::Number: return "number";
    case JsonKind::String: return "string";
    case JsonKind::Array: return "array";
    case JsonKind::Object: return "object";
    }
    return "unknown";
}

std::string JsonKindMismatch(JsonKind expected, JsonKind found)
{
    return fmt::format("expected {}, found {}", JsonKindName(expected), JsonKindName(found));
}

const JsonValue* JsonValue::Find(std::string_view name) const
{
    const JsonObject* members = std::get_if<JsonObject>(&_value);
    if (!members) return nullptr;
    const auto found = std::find_if(members->begin(), members->end(), [&](const JsonMember& m) { return m.first == name; });
    return found == members->end() ? nullptr : &found->second;
}

void JsonValue::Set(std::string_view name, JsonValue value)
{
    // Throws JsonKindError when this is not an object, before anything changes.
    JsonObject& members = AsObject();
    const auto found = std::find_if(members.begin(), members.end(), [&](const JsonMember& m) { return m.first == name; });
    if (found != members.end()) {
        found->second = std::move(value);
    } else {
        // Growing the vector may move its members, so pointers that Find returned earlier can
        // dangle after this.
        members.emplace_back(std::string(name), std::move(value));
    }
}

} // namespace platform
