#pragma once
// The JSON client with the JSON serializer package's default settings. The package (nlohmann-json)
// is the engine's JSON stack, so this is the engine's utility set as the package's defaults are:
//   ExternalJsonClient - compact text, members sorted by name (the package's default object is a
//                        sorted map), strings strictly UTF-8
//
// A string that isn't UTF-8 is logged and gives ""; a text that can't be read is logged and
// gives nothing.

#include "framework/json/JsonClient.h"

namespace Tovrin {

class ExternalJsonClient final : public JsonClient {
public:
    std::string_view Name() const override { return "ExternalJsonClient"; }
    std::string SerializeValue(const platform::JsonValue& value) const override;
    std::optional<platform::JsonValue> DeserializeValue(std::string_view json) const override;
};

} // namespace Tovrin
