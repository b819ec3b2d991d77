/*
 * Writes JSON trees as compact text and reads them back through ParseOrLog, which also logs text
 * it can't read.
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
    return ParseOrLog(json);
}

} // namespace Tovrin
