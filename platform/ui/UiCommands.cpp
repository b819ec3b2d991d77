/*
 * Registers two scenario commands that act on the UI. Building a step checks the argument count
 * and copies the arguments into it; the object is looked up when the step runs, so the script can
 * name one that doesn't exist yet when the step is built. Problems come back as a failed
 * CheckResult with a message.
 */
#include "ui/UiCommands.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "scenario/Scenario.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace platform {

void AddUiCommands(ScenarioCommands& commands)
{
    commands.Add("tap", "tap PATH", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string path = args[0];
        return [path](ScenarioContext& c) {
            const SceneObject* object = c.GetEngine().GetWorld().Find(path);
            if (!object) return CheckResult::Failed("no such object");
            const RectTransform* rt = object->GetComponent<RectTransform>();
            if (!rt) return CheckResult::Failed(fmt::format("{} has no RectTransform", object->Path()));
            // Like any input, the press and the release reach the UI at the next frame.
            Input& input = c.GetEngine().GetInput();
            // The tap aims at a point, not at the object: whatever target is topmost there gets
            // it, and the step holds even if nothing reacts.
            input.PressPointer(rt->ScreenCenter());
            input.ReleasePointer();
            return CheckResult::Held();
        };
    });
    commands.Add("expect text", "expect text PATH \"TEXT\"", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 2);
        const std::string path = args[0], expected = args[1];
        return [path, expected](ScenarioContext& c) {
            const SceneObject* object = c.GetEngine().GetWorld().Find(path);
            if (!object) return CheckResult::Failed("no such object");
            const Text* text = object->GetComponent<Text>();
            if (!text) return CheckResult::Failed(fmt::format("{} has no Text", object->Path()));
            // The comparison is exact, case and spaces included; a mismatch reports the actual
            // text in quotes.
            return text->text == expected ? CheckResult::Held() : CheckResult::Failed(fmt::format("\"{}\"", text->text));
        };
    });
}

} // namespace platform
