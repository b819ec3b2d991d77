#pragma once
// The body of both JSON client targets: a text read by the client, as a tree and as a record.
//
// Properties, beyond running clean under the sanitizers:
//   - a tree the client read writes to a text that reads back to a tree writing the same text;
//   - a record the client read writes to a text that reads back to a record writing the same
//     text (what a save holds is what the next load gives).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "FuzzRecord.h"
#include "json/JsonValue.h"

namespace fuzz {

template <typename Client>
int RunJsonClient(const uint8_t* data, size_t size)
{
    static const Client client;
    const std::string_view text = AsText(data, size);

    if (const std::optional<platform::JsonValue> tree = client.DeserializeValue(text)) {
        const std::string written = client.SerializeValue(*tree);
        if (!written.empty()) {
            const std::optional<platform::JsonValue> again = client.DeserializeValue(written);
            Require(again.has_value(), "the client reads the text it wrote");
            Require(client.SerializeValue(*again) == written, "a tree's text reads back to the same text");
        }
    }

    const Zoo zoo = client.template Deserialize<Zoo>(text);
    const std::string saved = client.Serialize(zoo);
    Require(!saved.empty(), "a record read by the client can be written");
    const Zoo loaded = client.template Deserialize<Zoo>(saved);
    Require(client.Serialize(loaded) == saved, "a record's text reads back to the same record");
    return 0;
}

} // namespace fuzz
