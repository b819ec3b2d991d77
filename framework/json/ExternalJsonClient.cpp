/*
 * Converts between the engine's JSON tree and the nlohmann package's own, so that package types
 * stay inside these functions. Writing builds a package tree and dumps it; reading parses the
 * whole text first and then rebuilds it as an engine tree. Package exceptions and the walk's own
 * errors both end as one logged line.
 */
#include "framework/json/ExternalJsonClient.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "json/JsonUtility.h"

namespace Tovrin {

namespace {

using Package = nlohmann::json;

Package ToPackage(const platform::JsonValue& value)
{
    switch (value.Kind()) {
    case platform::JsonKind::Null: return nullptr;
    case platform::JsonKind::Bool: return value.AsBool();
    case platform::JsonKind::Integer: return value.AsInteger();
    case platform::JsonKind::Number: return value.AsNumber();
    case platform::JsonKind::String: return value.AsString();
    case platform::JsonKind::Array: {
        // Created explicitly as an array: a default Package is null, and an empty list would be
        // written as null instead of []. The same holds for the object below.
        Package items = Package::array();
        for (const platform::JsonValue& item : value.AsArray()) items.push_back(ToPackage(item));
        return items;
    }
    case platform::JsonKind::Object: {
        Package members = Package::object();
        // Assignment by name means that a repeated member keeps its last value.
        for (const auto& [name, member] : value.AsObject()) members[name] = ToPackage(member);
        return members;
    }
    }
    return nullptr;
}

// The package parses deep nesting without recursion, but this walk recurses; it keeps the same
// depth limit as the engine's utility.
bool FromPackage(const Package& package, platform::JsonValue& out, int depth, std::string& error)
{
    switch (package.type()) {
    case Package::value_t::null: out = platform::JsonValue(); return true;
    case Package::value_t::boolean: out = platform::JsonValue(package.get<bool>()); return true;
    case Package::value_t::number_integer: out = platform::JsonValue(package.get<std::int64_t>()); return true;
    case Package::value_t::number_unsigned: {
        // Only integers beyond int64 come out unsigned; they read on as numbers, as in the utility.
        const auto integer = package.get<std::uint64_t>();
        // The package's parser also types ordinary non-negative integers as unsigned, so 5 passes
        // here and stays an Integer. 9223372036854775807 is the last that does;
        // 9223372036854775809 becomes a Number, rounded to 9223372036854775808.
        if (integer <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            out = platform::JsonValue(static_cast<std::int64_t>(integer));
        } else {
            out = platform::JsonValue(static_cast<double>(integer));
        }
        return true;
    }
    case Package::value_t::number_float: out = platform::JsonValue(package.get<double>()); return true;
    case Package::value_t::string: out = platform::JsonValue(package.get_ref<const std::string&>()); return true;
    case Package::value_t::array: {
        // Leaves the switch for the depth message at the end. The root has depth 0, so kMaxDepth
        // nested containers are accepted, and a scalar inside the innermost still reads because
        // only containers are checked.
        if (depth >= platform::JsonUtility::kMaxDepth) break;
        platform::JsonArray items;
        items.reserve(package.size());
        for (const Package& item : package) {
            platform::JsonValue value;
            // One failing element abandons the whole tree, and `error` keeps the reason set at the
            // deepest level.
            if (!FromPackage(item, value, depth + 1, error)) return false;
            items.push_back(std::move(value));
        }
        out = platform::JsonValue(std::move(items));
        return true;
    }
    case Package::value_t::object: {
        if (depth >= platform::JsonUtility::kMaxDepth) break;
        platform::JsonObject members;
        members.reserve(package.size());
        // The package has already merged repeated names, keeping the last value, and yields the
        // members sorted by name.
        for (const auto& [name, member] : package.items()) {
            platform::JsonValue value;
            if (!FromPackage(member, value, depth + 1, error)) return false;
            members.emplace_back(name, std::move(value));
        }
        out = platform::JsonValue(std::move(members));
        return true;
    }
    // Parsed JSON text holds neither kind; they return here so as not to fall through to the depth
    // message.
    case Package::value_t::binary:
    case Package::value_t::discarded:
        error = "the text holds no JSON value";
        return false;
    }
    error = fmt::format("nesting deeper than {} levels", platform::JsonUtility::kMaxDepth);
    return false;
}

} // namespace

std::string ExternalJsonClient::SerializeValue(const platform::JsonValue& value) const
{
    try {
        // The package writes a NaN or infinite number as null, without an exception.
        return ToPackage(value).dump();
    } catch (const Package::exception& e) {
        LogError(fmt::format("Couldn't write JSON text: {}", e.what()));
        return {};
    }
}

std::optional<platform::JsonValue> ExternalJsonClient::DeserializeValue(std::string_view json) const
{
    std::string error;
    try {
        // The two pointers bound the text, so the view needs no terminating null. Anything but
        // whitespace after the first value makes the parse throw.
        const Package package = Package::parse(json.data(), json.data() + json.size());
        platform::JsonValue tree;
        if (FromPackage(package, tree, 0, error)) return tree;
    } catch (const Package::exception& e) {
        error = e.what();
    }
    // Shared by a refused parse and a failed walk; `error` was filled by whichever happened.
    LogError(fmt::format("Couldn't read JSON text: {}", error));
    return std::nullopt;
}

} // namespace Tovrin
