// The scenario parser (platform/scenario/Scenario.h) on any script, with every command a run of
// the game has: a script is parsed whole, or refused with its line, before anything runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Composition.h"
#include "FuzzCheck.h"
#include "scenario/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const platform::ScenarioCommands commands = [] {
        platform::ScenarioCommands all;
        app::RegisterScenarioCommands(all);
        return all;
    }();
    try {
        const platform::ScenarioScript script = platform::ParseScenario(fuzz::AsText(data, size), commands);
        for (const platform::ScenarioStepLine& step : script.steps) fuzz::Require(static_cast<bool>(step.step), "a parsed line has a step");
    } catch (const platform::ScenarioParseError& e) {
        fuzz::Require(e.Line() >= 1, "a parse error names a line");
        fuzz::Require(std::string(e.what()).starts_with("line " + std::to_string(e.Line()) + ": "), "a parse error starts with its line");
    }
    return 0;
}
