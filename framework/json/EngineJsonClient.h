#pragma once
// The JSON client on the engine's own JSON utility.
//   EngineJsonClient - compact text, members in declared order, the bad bytes of a string that
//                      isn't UTF-8 written as U+FFFD; see json/JsonUtility.h for the number rules

#include "framework/json/JsonClient.h"

namespace Tovrin {

class EngineJsonClient final : public JsonClient {
public:
    std::string_view Name() const override { return "EngineJsonClient"; }
    std::string SerializeValue(const platform::JsonValue& value) const override;
    std::optional<platform::JsonValue> DeserializeValue(std::string_view json) const override;
};

} // namespace Tovrin
