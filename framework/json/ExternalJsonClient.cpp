/*
 * Writes JSON trees with sorted members and strict UTF-8, and reads through the inherited
 * ParseOrLog.
 */
#include "framework/json/ExternalJsonClient.h"

#include "json/JsonUtility.h"

namespace Tovrin {

std::string ExternalJsonClient::SerializeValue(const platform::JsonValue& value) const
{
    std::string error;
    std::optional<std::string> text = platform::JsonUtility::Write(value, {.sortMembers = true, .strictUtf8 = true}, &error);
    // Strict writing can fail; the caller then gets empty text, which Deserialize turns into a
    // default value.
    if (!text) LogError(fmt::format("Couldn't write JSON text: {}", error));
    return text.value_or(std::string());
}

std::optional<platform::JsonValue> ExternalJsonClient::DeserializeValue(std::string_view json) const
{
    return ParseOrLog(json);
}

} // namespace Tovrin
