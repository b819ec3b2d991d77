#pragma once
// The contract of a JSON back end.
//   IJsonConverter - Serialize<T> / Deserialize<T> for every type JsonRecord.h supports, built on
//                    the back end's own two operations on trees (SerializeValue, DeserializeValue)
//
// Failures never throw and never bring the game down: text that cannot be read gives a default
// T, a field that cannot be read keeps its default, and the back end logs a line for each. Empty
// or blank text is what an unset preference holds: it gives a default T without a line.

#include <optional>
#include <string>
#include <string_view>

#include "framework/json/JsonRecord.h"
#include "json/JsonValue.h"

namespace Tovrin {

class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    template <typename T>
    std::string Serialize(const T& obj) const
    {
        return SerializeValue(ToJsonValue(obj));
    }

    template <typename T>
    T Deserialize(std::string_view json) const
    {
        T result{};
        if (IsBlank(json)) return result;
        const std::optional<platform::JsonValue> tree = DeserializeValue(json);
        if (!tree) return result;
        JsonProblems problems;
        if (!FromJsonValue(*tree, result, &problems)) ReportProblems(problems);
        return result;
    }

    // The text of a tree; "" (after logging why) when the back end cannot write it.
    virtual std::string SerializeValue(const platform::JsonValue& value) const = 0;
    // The tree of a text; nothing (after logging why) when the text is malformed.
    virtual std::optional<platform::JsonValue> DeserializeValue(std::string_view json) const = 0;

protected:
    // Logs the fields of a text that kept their defaults when it was read.
    virtual void ReportProblems(const JsonProblems& problems) const = 0;

private:
    static bool IsBlank(std::string_view json) { return json.find_first_not_of(" \t\n\r") == std::string_view::npos; }
};

} // namespace Tovrin
