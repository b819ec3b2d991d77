// The one-purpose buttons: each press reaches its service, and only while the button listens.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/haptics/VibroManager.h"
#include "framework/scenes/SceneManager.h"
#include "ui/Button.h"
#include "ui_library/buttons/Buttons.h"
#include "ui_library/ui/UiLibraryFixture.h"

namespace Sendrik::UI::Buttons::testing {
namespace {

using Sendrik::UI::testing::VibrationTest;

// Make() builds one button with the control under test, and Press() taps the point where that
// element lies. The tests then look at what reached the service: the vibration calls, the
// application or the scene manager.
class ButtonsTest : public VibrationTest {
protected:
    // A button object with the control `T` on it, at the left of the screen.
    template <typename T>
    T& Make()
    {
        // The Button has to be added before the control, which takes it when created; the last
        // test shows the other order.
        platform::SceneObject& object = MakeElement("Button");
        object.AddComponent<platform::Button>();
        return *object.AddComponent<T>();
    }
    void Press() { Tap({50, 50}); }
};

TEST_F(ButtonsTest, VibroButtonVibratesWithItsType)
{
    auto& button = Make<VibroButton>();
    Press();
    // Changed after the control was created and already pressed once: the type is read at each
    // press.
    button._vibroType = Tovrin::VibroType::Selection;
    Press();
    EXPECT_EQ(vibro->calls, (std::vector<Tovrin::VibroType>{Tovrin::VibroType::ImpactMedium, Tovrin::VibroType::Selection}));
}

TEST_F(ButtonsTest, OpenURLButtonOpensItsAddress)
{
    auto& button = Make<OpenURLButton>();
    Press();
    EXPECT_EQ(engine.App().LastOpenedURL(), "https://example.com/zoo");
    button._url = "https://example.com/credits";
    Press();
    EXPECT_EQ(engine.App().LastOpenedURL(), "https://example.com/credits");
}

TEST_F(ButtonsTest, QuitButtonAsksToQuit)
{
    Make<QuitButton>();
    // Without this check a flag that was set from the start would let the test pass.
    ASSERT_FALSE(engine.App().QuitRequested());
    Press();
    EXPECT_TRUE(engine.App().QuitRequested());
}

TEST_F(ButtonsTest, SwitchSceneButtonChangesTheSceneInTheBackgroundOrAtOnce)
{
    // The scene holds no canvas, so once it is loaded again the button built by hand is gone.
    world.RegisterScene("Next", [](platform::SceneBuild& build) { build.world.CreateObject("NextContent"); });
    for (const bool async : {true, false}) {
        world.LoadScene("Next"); // a fresh start, the button built below in it
        // Loading the scene replaced the earlier objects, so the canvas is made again before a
        // button is put on it.
        canvas = MakeCanvas("Canvas");
        auto& button = Make<SwitchSceneButton>();
        button._sceneName = "Next";
        button._async = async;
        ASSERT_EQ(world.ActiveSceneName(), "Next");
        // Proves that the path finds the button now, so that finding nothing later means the scene
        // was replaced. The scene's name can't tell, being "Next" before and after.
        ASSERT_EQ(world.Find("Canvas/Button"), &button.Owner());

        Press();
        if (async) {
            EXPECT_NE(world.Find("Canvas/Button"), nullptr) << "not yet replaced";
            // Bounded, so a transition that never ends fails the checks below instead of hanging
            // the test.
            for (int i = 0; i < 5 && Tovrin::SceneManager::Instance()->OnGoingSceneTransition(); ++i) engine.Frame();
        }
        EXPECT_EQ(world.Find("Canvas/Button"), nullptr) << "the scene was replaced, async " << async;
        EXPECT_NE(world.Find("NextContent"), nullptr);
        EXPECT_EQ(Tovrin::SceneManager::Instance()->OnGoingSceneTransition(), nullptr);
    }
}

// Notes what it was asked to change to instead of changing.
class RecordingSwitchSceneButton : public platform::ComponentOf<RecordingSwitchSceneButton, SwitchSceneButton> {
public:
    // The null return means that no transition was started, and the press has to cope with that.
    std::shared_ptr<Tovrin::ISceneTransition> ChangeScene(const std::string& sceneName, bool async) override
    {
        asked.emplace_back(sceneName, async);
        return nullptr;
    }
    std::vector<std::pair<std::string, bool>> asked;
};

TEST_F(ButtonsTest, SwitchSceneButtonGoesThroughItsOverridableChangeScene)
{
    auto& button = Make<RecordingSwitchSceneButton>();
    button._sceneName = "Shop";
    Press();
    // `_async` was left alone, so this also fixes its default as true.
    EXPECT_EQ(button.asked, (std::vector<std::pair<std::string, bool>>{{"Shop", true}}));
}

TEST_F(ButtonsTest, ADisabledButtonControlIgnoresPressesUntilEnabledAgain)
{
    auto& button = Make<QuitButton>();
    button.SetEnabled(false);
    Press();
    EXPECT_FALSE(engine.App().QuitRequested());
    // The same control answers again, so disabling it must not lose its link to the button for
    // good.
    button.SetEnabled(true);
    Press();
    EXPECT_TRUE(engine.App().QuitRequested());
}

TEST_F(ButtonsTest, WithoutAButtonAControlDoesNothing)
{
    platform::SceneObject& object = MakeElement("NoButton");
    object.AddComponent<QuitButton>();
    object.AddComponent<platform::Button>(); // too late: taken when the control was created
    Press();
    // The Button is there and gets the tap, but the control looked for one before it existed and
    // doesn't look again.
    EXPECT_FALSE(engine.App().QuitRequested());
}

} // namespace
} // namespace Sendrik::UI::Buttons::testing
