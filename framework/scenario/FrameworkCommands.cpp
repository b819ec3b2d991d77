/*
 * Registers text commands that drive the framework from a scenario. Each registration pairs a name
 * and a usage text with a parser; the parser checks and converts the words, then returns a step
 * that holds the results by value. The step runs later against a ScenarioContext and answers with
 * a CheckResult. Wrong words therefore throw from the parser, before a step exists, while managers
 * and engine services are looked up only inside the step, which meets them as they are at that
 * moment.
 */
#include "framework/scenario/FrameworkCommands.h"

#include <functional>
#include <map>

#include "engine/Engine.h"
#include "framework/audio/AudioCommands.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/haptics/VibroManager.h"
#include "framework/input/InputController.h"
#include "framework/json/JsonManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sfx/SFXManager.h"
#include "framework/sfx/SfxCommands.h"
#include "scenario/Scenario.h"

namespace Tovrin {

namespace {

using platform::CheckResult;
using platform::ScenarioContext;
using platform::ScenarioStep;
using platform::ScenarioSyntaxError;
using Arguments = std::vector<std::string>;

// Reads each manager's Instance as game code would (a hot instance when none exists).
const std::map<std::string, std::function<void()>>& InstanceReaders()
{
    // Built on the first call and shared from then on. The ordered map also gives the error text
    // of "instance" its names in alphabetical order.
    static const std::map<std::string, std::function<void()>> readers = {
        {"JsonManager", [] { JsonManager::Instance(); }},
        {"SceneManager", [] { SceneManager::Instance(); }},
        {"VibroManager", [] { VibroManager::Instance(); }},
        {"InputController", [] { InputController::Instance(); }},
        {"AudioGroupManager", [] { AudioGroupManager::Instance(); }},
        {"AudioSettingsManager", [] { AudioSettingsManager::Instance(); }},
        {"AudioStreamManager", [] { AudioStreamManager::Instance(); }},
        {"SFXManager", [] { SFXManager::Instance(); }},
    };
    return readers;
}

VibroType ParseType(const std::string& word)
{
    VibroType type;
    // `type` has no value until ParseVibroType succeeds; the throw keeps an unset one from being
    // returned.
    if (!ParseVibroType(word, type)) throw ScenarioSyntaxError("'" + word + "' is not a VibroType");
    return type;
}

glm::vec2 ParsePoint(const Arguments& args)
{
    // Has to come first, since args[0] and args[1] are read without a check of their own.
    platform::ExpectArgumentCount(args, 2);
    return {platform::ParseFloatArgument(args[0]), platform::ParseFloatArgument(args[1])};
}

} // namespace

void AddFrameworkCommands(platform::ScenarioCommands& commands)
{
    AddAudioCommands(commands);
    AddSfxCommands(commands);
    commands.Add("instance", "instance MANAGER", [](const Arguments& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        // Only looks the name up; calling the reader here could create a manager while the words
        // are still being parsed.
        const auto found = InstanceReaders().find(args[0]);
        if (found == InstanceReaders().end()) {
            std::string known;
            for (const auto& [name, reader] : InstanceReaders()) known += (known.empty() ? "" : ", ") + name;
            throw ScenarioSyntaxError("'" + args[0] + "' is not a manager (" + known + ")");
        }
        // A copy, so the step owns the function it will call.
        const std::function<void()> read = found->second;
        return [read](ScenarioContext&) {
            // Reading is the whole effect: the pointer is discarded and the step holds whenever
            // the call comes back.
            read();
            return CheckResult::Held();
        };
    });
    commands.Add("vibro enabled", "vibro enabled true|false", [](const Arguments& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const bool enabled = platform::ParseBoolArgument(args[0]);
        return [enabled](ScenarioContext&) {
            // Instance is read when the step runs, so the setting reaches the manager live at that
            // point, not one captured earlier.
            VibroManager::Instance()->SetEnabled(enabled);
            return CheckResult::Held();
        };
    });
    commands.Add("vibro call", "vibro call TYPE", [](const Arguments& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const VibroType type = ParseType(args[0]);
        return [type](ScenarioContext&) {
            VibroManager::Instance()->Call(type);
            return CheckResult::Held();
        };
    });
    commands.Add("expect haptics", "expect haptics N", [](const Arguments& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const int expected = platform::ParseIntArgument(args[0]);
        return [expected](ScenarioContext& c) {
            const int64_t played = c.GetEngine().GetHaptics().PlayedCount();
            // The count must match exactly: with 2 expected and 3 played the step fails and
            // reports "3".
            return played == expected ? CheckResult::Held() : CheckResult::Failed(std::to_string(played));
        };
    });
    commands.Add("expect haptics last", "expect haptics last TYPE", [](const Arguments& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        platform::HapticPreset expected;
        HapticsVibroClient::PresetFor(ParseType(args[0]), expected);
        return [expected](ScenarioContext& c) {
            const auto& played = c.GetEngine().GetHaptics().Played();
            // Has to come before back(), which needs at least one element.
            if (played.empty()) return CheckResult::Failed("no pulse played");
            const platform::HapticPreset last = played.back().preset;
            // Presets are compared, not VibroTypes, so two types mapped to one preset could not be
            // told apart here.
            return last == expected ? CheckResult::Held() : CheckResult::Failed(std::string(platform::HapticPresetName(last)));
        };
    });
    commands.Add("pointer down", "pointer down X Y", [](const Arguments& args) -> ScenarioStep {
        const glm::vec2 point = ParsePoint(args);
        return [point](ScenarioContext& c) {
            c.GetEngine().GetInput().PressPointer(point);
            return CheckResult::Held();
        };
    });
    commands.Add("pointer move", "pointer move X Y", [](const Arguments& args) -> ScenarioStep {
        const glm::vec2 point = ParsePoint(args);
        return [point](ScenarioContext& c) {
            c.GetEngine().GetInput().MovePointer(point);
            return CheckResult::Held();
        };
    });
    commands.Add("pointer up", "pointer up", [](const Arguments& args) -> ScenarioStep {
        // Takes no position, so any extra word is an error.
        platform::ExpectArgumentCount(args, 0);
        return [](ScenarioContext& c) {
            c.GetEngine().GetInput().ReleasePointer();
            return CheckResult::Held();
        };
    });
}

} // namespace Tovrin
