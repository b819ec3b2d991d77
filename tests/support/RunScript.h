#pragma once
// Runs a scenario script in-process on an engine, as `zoo --scenario` would after parsing.

#include <sstream>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "scenario/Scenario.h"

namespace testing_support {

// The runner's exit status (0 held, 1 a failed check); `failure` gets what the runner printed
// about a failed check, `out` what the commands printed (`dump`). A script that can't be parsed
// throws platform::ScenarioParseError.
inline int RunScript(platform::Engine& engine, const platform::ScenarioCommands& commands, std::string_view text,
                     std::string& failure, std::ostream& out)
{
    const platform::ScenarioScript script = platform::ParseScenario(text, commands);
    platform::ScenarioContext context(engine, out);
    std::ostringstream err;
    const int status = platform::RunScenario(script, context, err);
    failure = err.str();
    return status;
}

inline int RunScript(platform::Engine& engine, const platform::ScenarioCommands& commands, std::string_view text,
                     std::string& failure)
{
    std::ostringstream out;
    return RunScript(engine, commands, text, failure, out);
}

} // namespace testing_support
