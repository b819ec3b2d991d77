/*
 * Registers the sound-effect commands for scenarios. Each factory checks its argument count when
 * the command is turned into a step, and returns a closure that does the work when the step runs.
 * Both checks share StartedCount, which keeps "no manager" apart from "started zero times" so that
 * each can treat that case its own way.
 */
#include "framework/sfx/SfxCommands.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/sfx/SFXManager.h"
#include "scenario/Scenario.h"

namespace Tovrin {

namespace {

using platform::CheckResult;
using Arguments = std::vector<std::string>;

// How often the live manager started the id; none without a live manager.
std::optional<int> StartedCount(const std::string& id)
{
    // Peek rather than Instance, so that a check leaves the manager's slot unchanged.
    const SFXManager* manager = SFXManager::Peek();
    if (!manager) return std::nullopt;
    return manager->StartedCount(id);
}

} // namespace

void AddSfxCommands(platform::ScenarioCommands& commands)
{
    commands.Add("sfx play", "sfx play ID", [](const Arguments& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        // Copied because the step runs after this call, when args may no longer exist.
        const std::string id = args[0];
        return [id](platform::ScenarioContext&) {
            SFXManager::Instance()->Play(id, true);
            return CheckResult::Held();
        };
    });
    commands.Add("expect sound", "expect sound ID", [](const Arguments& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const std::string id = args[0];
        return [id](platform::ScenarioContext&) {
            const std::optional<int> count = StartedCount(id);
            // Without a manager nothing can have started, but the message differs from "not
            // started" to show which case it was.
            if (!count) return CheckResult::Failed("no SFXManager");
            return *count > 0 ? CheckResult::Held() : CheckResult::Failed("not started");
        };
    });
    commands.Add("expect nosound", "expect nosound ID", [](const Arguments& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const std::string id = args[0];
        return [id](platform::ScenarioContext&) {
            // A missing manager counts as zero starts, so the expectation holds.
            const int count = StartedCount(id).value_or(0);
            return count == 0 ? CheckResult::Held() : CheckResult::Failed(fmt::format("started {} times", count));
        };
    });
}

} // namespace Tovrin
