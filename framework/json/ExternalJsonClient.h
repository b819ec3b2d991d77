#pragma once
// The JSON client on the JSON serializer package (nlohmann-json), with its default settings.
//   ExternalJsonClient - the package's default dump (compact, members sorted by name) and parse
//
// The package's exceptions stop here: a text it refuses, or a string that isn't UTF-8 (which
// its dump refuses), is logged and gives nothing / "".

#include "framework/json/JsonClient.h"

namespace Tovrin {

class ExternalJsonClient final : public JsonClient {
public:
    std::string_view Name() const override { return "ExternalJsonClient"; }
    std::string SerializeValue(const platform::JsonValue& value) const override;
    std::optional<platform::JsonValue> DeserializeValue(std::string_view json) const override;
};

} // namespace Tovrin
