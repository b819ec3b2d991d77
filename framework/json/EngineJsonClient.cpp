/*
 * Passes both tree operations to the engine's JSON utility and turns a failed parse into a logged
 * line and an empty result.
 */
#include "framework/json/EngineJsonClient.h"

#include "json/JsonUtility.h"

namespace Tovrin {

std::string EngineJsonClient::SerializeValue(const platform::JsonValue& value) const
{
    return platform::JsonUtility::WriteCompact(value);
}

std::optional<platform::JsonValue> EngineJsonClient::DeserializeValue(std::string_view json) const
{
    std::string error;
    std::optional<platform::JsonValue> tree = platform::JsonUtility::Parse(json, &error);
    if (!tree) LogError(fmt::format("Couldn't read JSON text: {}", error));
    return tree;
}

} // namespace Tovrin
