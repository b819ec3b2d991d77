// The tap and expect text scenario commands, run through the engine.
#include <sstream>

#include "UiFixture.h"
#include "scenario/Scenario.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiCommands.h"

namespace platform::testing {
namespace {

// Each script is parsed against `_commands` and run on the fixture's engine. The button's handler
// rewrites the label, so a script can see a click through `expect text` and the test can count it
// in `presses`.
class UiCommands : public UiTest {
protected:
    UiCommands()
    {
        AddCoreCommands(_commands);
        AddUiCommands(_commands);
        SceneObject& root = MakeCanvas("Canvas")->Owner();
        RectTransform* panel = MakeRect("Panel", root, {600, 300}, {400, 300});
        // The button's centre is at the panel's centre; its lower left is outside the panel.
        RectTransform* rt = world.CreateObject("Ok", &panel->Owner())->AddComponent<RectTransform>();
        rt->sizeDelta = {120, 40};
        rt->Owner().AddComponent<Image>();
        label = world.CreateObject("Label", &root)->AddComponent<Text>();
        label->text = "waiting";
        Button* ok = rt->Owner().AddComponent<Button>();
        ok->onClick.Add([this] { label->text = "pressed " + std::to_string(++presses); });
        // Has no RectTransform, for the case of tapping an object without a rectangle.
        world.CreateObject("Plain", &root);
    }

    // Runs the script; returns the exit status and keeps the failure text.
    int Run(const std::string& text)
    {
        // A script with a syntax error throws here, before any command runs, and leaves `failure`
        // as it was.
        const ScenarioScript script = ParseScenario(text, _commands);
        std::ostringstream out, err;
        ScenarioContext context(engine, out);
        const int status = RunScenario(script, context, err);
        failure = err.str();
        return status;
    }

    Text* label = nullptr;
    int presses = 0;
    std::string failure;

private:
    ScenarioCommands _commands;
};

TEST_F(UiCommands, TapClicksAtTheCentreOnTheNextFrame)
{
    // A tap only queues its press and release: the label still reads "waiting" until `frames 1`
    // runs them. The object can be given by its path or by its name alone.
    EXPECT_EQ(Run("tap Canvas/Panel/Ok\n"
                  "expect text Label waiting\n"
                  "frames 1\n"
                  "expect text Label \"pressed 1\"\n"
                  "tap Ok\n"
                  "tap Ok\n"
                  "frames 1\n"),
              0)
        << failure;
    EXPECT_EQ(presses, 2) << "two taps queued for one frame count as one press and release";
}

TEST_F(UiCommands, TapHitsOnAnyScreenSize)
{
    // The screen changes after the tree is built, and the script gives no coordinates, so the
    // command itself has to find where the button's centre lies on the new screen.
    ui.SetScreenSize({720, 1280});
    EXPECT_EQ(Run("tap Ok\nframes 1\nexpect text Label \"pressed 1\"\n"), 0) << failure;
}

TEST_F(UiCommands, FailuresNameWhatWasFound)
{
    struct Case {
        const char* script;
        const char* actual;
    };
    // Objects are looked up by short name but reported by full path. The last case expects a
    // prefix of the real text, so it fails only if the whole text is compared.
    const Case cases[] = {
        {"tap Nothing\n", "actual: no such object"},
        {"tap Plain\n", "actual: Canvas/Plain has no RectTransform"},
        {"expect text Nothing x\n", "actual: no such object"},
        {"expect text Panel x\n", "actual: Canvas/Panel has no Text"},
        {"expect text Label \"wait\"\n", "actual: \"waiting\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(failure.find(c.actual), std::string::npos) << c.script << failure;
    }
}

TEST_F(UiCommands, BadArgumentsAreSyntaxErrors)
{
    // One argument too few, one too many, and a missing expected text. These throw while parsing,
    // unlike the failed checks above, which return 1.
    for (const char* script : {"tap\n", "tap a b\n", "expect text Label\n"}) {
        EXPECT_THROW(Run(script), ScenarioParseError) << script;
    }
}

} // namespace
} // namespace platform::testing
