#pragma once
// JSON clients: settings assets that the JSON manager forwards to (TovrinSettings::json.client).
//   JsonClient - the abstract client; both tree operations stay abstract. It logs its failures
//                as "Tovrin -> Json -> <client> -> <problem>", and offers the clients the one
//                reading they share (ParseOrLog).

#include <string_view>

#include <fmt/format.h>

#include "engine/RunningEngine.h"
#include "framework/json/IJsonConverter.h"
#include "json/JsonUtility.h"
#include "log/Log.h"

namespace Tovrin {

class JsonClient : public IJsonConverter {
public:
    // The client's class name, as its log lines show it.
    virtual std::string_view Name() const = 0;

protected:
    void LogError(std::string_view problem) const
    {
        // Clients are assets and may be used without an engine (tools); there is no log then.
        if (platform::EngineRunning()) platform::EngineLog().Error(fmt::format("Tovrin -> Json -> {} -> {}", Name(), problem));
    }

    // The tree of a text; nothing, and an error line naming the problem and its place, when the
    // engine's utility can't read it.
    std::optional<platform::JsonValue> ParseOrLog(std::string_view json) const
    {
        std::string error;
        std::optional<platform::JsonValue> tree = platform::JsonUtility::Parse(json, &error);
        if (!tree) LogError(fmt::format("Couldn't read JSON text: {}", error));
        return tree;
    }

    void ReportProblems(const JsonProblems& problems) const override
    {
        for (const std::string& problem : problems) LogError(fmt::format("Field kept its default: {}", problem));
    }
};

} // namespace Tovrin
