#pragma once
// How a C++ value becomes a JSON tree and back, without reflection.
//   JsonRecord<T>             - a record: it names its fields once, for writing and reading alike:
//                                 template <class V> void VisitFields(V& v) { v("name", name); v("count", count); }
//   JsonSerializationHooks<T> - a value with OnBeforeSerialize() and OnAfterDeserialize(), run
//                               around writing and reading it (as the engine does for assets)
//   ToJsonValue(value)        - the tree of a value
//   FromJsonValue(json, value, problems) - reads a tree into a value
//
// Supported: bool, integers (not unsigned 64-bit), enums (as their integer), float, double,
// std::string, std::vector and std::map<std::string, _> of supported types, records of
// supported fields, and JsonValue itself (taken as it is). A record is written as an object of
// its fields in declared order.
//
// Reading never throws. A record is read field by field; any other value is read whole or kept:
//   - a field missing from the tree keeps the value it had (its default in a new record);
//   - a field of the wrong type, or an integer beyond the field's range, keeps it too and adds one
//     line to `problems`, named by its path ("pens[2].name: expected string, found integer");
//   - an array element that cannot be read is a default element (and a problem line);
//   - members the record doesn't name are ignored.
// A float or double field also takes an integer; nothing else converts.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "json/JsonValue.h"

namespace Tovrin {

using JsonProblems = std::vector<std::string>;

namespace detail {

// Stands in for the writer and the reader when checking that a type is a record.
struct FieldProbe {
    template <typename F>
    void operator()(std::string_view, F&)
    {
    }
};

template <typename T>
inline constexpr bool kIsVector = false;
template <typename E, typename A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;

template <typename T>
inline constexpr bool kIsStringMap = false;
template <typename E, typename C, typename A>
inline constexpr bool kIsStringMap<std::map<std::string, E, C, A>> = true;

} // namespace detail

template <typename T>
concept JsonRecord = requires(T& record, detail::FieldProbe& probe) { record.VisitFields(probe); };

template <typename T>
concept JsonSerializationHooks = requires(T& value) {
    value.OnBeforeSerialize();
    value.OnAfterDeserialize();
};

template <typename T>
platform::JsonValue ToJsonValue(const T& value);

// True when the whole tree was read without a problem. Problems are appended to *problems.
template <typename T>
bool FromJsonValue(const platform::JsonValue& json, T& value, JsonProblems* problems = nullptr);

namespace detail {

template <typename T>
void Read(const platform::JsonValue& json, T& value, const std::string& path, JsonProblems& problems);

inline std::string MemberPath(const std::string& path, std::string_view name)
{
    return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
}

inline void AddProblem(JsonProblems& problems, const std::string& path, std::string_view problem)
{
    problems.push_back(path.empty() ? std::string(problem) : fmt::format("{}: {}", path, problem));
}

inline bool Expect(const platform::JsonValue& json, platform::JsonKind kind, const std::string& path, JsonProblems& problems)
{
    if (json.Is(kind)) return true;
    AddProblem(problems, path, platform::JsonKindMismatch(kind, json.Kind()));
    return false;
}

struct FieldWriter {
    platform::JsonObject& members;

    template <typename F>
    void operator()(std::string_view name, const F& field)
    {
        members.emplace_back(std::string(name), ToJsonValue(field));
    }
};

struct FieldReader {
    const platform::JsonValue& object;
    const std::string& path;
    JsonProblems& problems;

    template <typename F>
    void operator()(std::string_view name, F& field)
    {
        if (const platform::JsonValue* member = object.Find(name)) Read(*member, field, MemberPath(path, name), problems);
    }
};

template <typename T>
platform::JsonValue RecordToJson(T& record)
{
    platform::JsonObject members;
    FieldWriter writer{members};
    record.VisitFields(writer);
    return platform::JsonValue(std::move(members));
}

template <typename I>
void ReadInteger(const platform::JsonValue& json, I& value, const std::string& path, JsonProblems& problems)
{
    if (!Expect(json, platform::JsonKind::Integer, path, problems)) return;
    const std::int64_t integer = json.AsInteger();
    const bool fits = std::is_signed_v<I>
        ? integer >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) && integer <= static_cast<std::int64_t>(std::numeric_limits<I>::max())
        : integer >= 0 && static_cast<std::uint64_t>(integer) <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    if (!fits) {
        AddProblem(problems, path, fmt::format("{} is out of range", integer));
        return;
    }
    value = static_cast<I>(integer);
}

template <typename F>
void ReadFloating(const platform::JsonValue& json, F& value, const std::string& path, JsonProblems& problems)
{
    double number = 0.0;
    if (json.Is(platform::JsonKind::Integer)) {
        number = static_cast<double>(json.AsInteger());
    } else if (Expect(json, platform::JsonKind::Number, path, problems)) {
        number = json.AsNumber();
    } else {
        return;
    }
    // A double beyond float's range has no float value (the conversion is undefined).
    if (number > static_cast<double>(std::numeric_limits<F>::max()) || number < static_cast<double>(std::numeric_limits<F>::lowest())) {
        AddProblem(problems, path, fmt::format("{} is out of range", number));
        return;
    }
    value = static_cast<F>(number);
}

template <typename T>
void Read(const platform::JsonValue& json, T& value, const std::string& path, JsonProblems& problems)
{
    using platform::JsonKind;
    if constexpr (std::is_same_v<T, platform::JsonValue>) {
        value = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (Expect(json, JsonKind::Bool, path, problems)) value = json.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> underlying = static_cast<std::underlying_type_t<T>>(value);
        ReadInteger(json, underlying, path, problems);
        value = static_cast<T>(underlying);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, value, path, problems);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(json, value, path, problems);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (Expect(json, JsonKind::String, path, problems)) value = json.AsString();
    } else if constexpr (kIsVector<T>) {
        if (!Expect(json, JsonKind::Array, path, problems)) return;
        T items;
        const platform::JsonArray& array = json.AsArray();
        items.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            typename T::value_type item{};
            Read(array[i], item, fmt::format("{}[{}]", path, i), problems);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (kIsStringMap<T>) {
        if (!Expect(json, JsonKind::Object, path, problems)) return;
        T entries;
        for (const auto& [name, member] : json.AsObject()) {
            typename T::mapped_type item{};
            Read(member, item, fmt::format("{}[\"{}\"]", path, name), problems);
            entries.insert_or_assign(name, std::move(item));
        }
        value = std::move(entries);
    } else if constexpr (JsonRecord<T>) {
        if (!Expect(json, JsonKind::Object, path, problems)) return;
        FieldReader reader{json, path, problems};
        value.VisitFields(reader);
        if constexpr (JsonSerializationHooks<T>) value.OnAfterDeserialize();
    } else {
        static_assert(!sizeof(T), "not JSON-serializable: give the type a VisitFields member (see JsonRecord.h)");
    }
}

} // namespace detail

template <typename T>
platform::JsonValue ToJsonValue(const T& value)
{
    using platform::JsonValue;
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToJsonValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t), "unsigned 64-bit integers don't fit a JSON integer");
        return JsonValue(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonValue(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonValue(value);
    } else if constexpr (detail::kIsVector<T>) {
        platform::JsonArray items;
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(ToJsonValue(static_cast<const typename T::value_type&>(item)));
        return JsonValue(std::move(items));
    } else if constexpr (detail::kIsStringMap<T>) {
        platform::JsonObject members;
        for (const auto& [name, item] : value) members.emplace_back(name, ToJsonValue(item));
        return JsonValue(std::move(members));
    } else if constexpr (JsonRecord<T> && JsonSerializationHooks<T>) {
        // The hook refreshes what is written, which a const value cannot do to itself.
        T copy = value;
        copy.OnBeforeSerialize();
        return detail::RecordToJson(copy);
    } else if constexpr (JsonRecord<T>) {
        // The writer only reads the fields it is shown.
        return detail::RecordToJson(const_cast<T&>(value));
    } else {
        static_assert(!sizeof(T), "not JSON-serializable: give the type a VisitFields member (see JsonRecord.h)");
    }
}

template <typename T>
bool FromJsonValue(const platform::JsonValue& json, T& value, JsonProblems* problems)
{
    JsonProblems found;
    detail::Read(json, value, std::string(), found);
    const bool ok = found.empty();
    if (problems) problems->insert(problems->end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return ok;
}

} // namespace Tovrin
