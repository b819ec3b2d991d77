// The pause menu through its own buttons: game time stops and runs again, the switches change
// the framework's persisted settings, Quit ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Composition.h"
#include "PauseMenu.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "ui/Image.h"
#include "support/ScreenFit.h"
#include "ui/RectTransform.h"

namespace app {
namespace {

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterScenes(_engine);
        _engine.GetUi().SetScreenSize({1280.0f, 720.0f});
        _menu = AddPauseMenu(_engine);
        _engine.GetWorld().LoadScene("Boot");
        Frames(5); // the boot has made the framework's managers and handed over to the game
        ASSERT_EQ(_engine.GetWorld().ActiveSceneName(), "Game");
        ASSERT_FALSE(_engine.Captured().Contains("hot instance")) << "the closed menu asked for no manager";
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) _engine.Frame();
    }
    // A click on a row of the menu's card, as a player's finger gives it.
    void Tap(const std::string& row)
    {
        const platform::SceneObject* object = _engine.GetWorld().Find("PauseMenu/Panel/Card/" + row);
        ASSERT_NE(object, nullptr) << row;
        _engine.GetInput().PressPointer(object->GetComponent<platform::RectTransform>()->ScreenCenter());
        _engine.GetInput().ReleasePointer();
        Frames(2);
    }
    int StoredInt(const std::string& key) { return _engine.Prefs().GetInt(key, -1); }

    static platform::EngineSettings Settings()
    {
        platform::EngineSettings settings;
        settings.assetsDir = std::filesystem::path(ZOO_SOURCE_DIR) / "assets";
        return settings;
    }

    platform::Engine _engine{Settings()};
    PauseMenu* _menu = nullptr;
};

TEST_F(PauseMenuTest, Esc_StopsGameTime_ResumeStartsItAgainAtTheScaleItHad)
{
    _engine.GetTime().SetTimeScale(0.5f);
    _menu->Toggle(); // Esc
    EXPECT_TRUE(_menu->IsOpen());
    EXPECT_TRUE(_engine.GetWorld().Find("PauseMenu/Panel")->ActiveInHierarchy());
    const double paused = _engine.GetTime().GameTime();
    Frames(30);
    EXPECT_EQ(_engine.GetTime().GameTime(), paused) << "no game time passes behind the menu";

    Tap("Resume");
    EXPECT_FALSE(_menu->IsOpen());
    EXPECT_FALSE(_engine.GetWorld().Find("PauseMenu/Panel")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(_engine.GetTime().TimeScale(), 0.5f);
    Frames(30);
    EXPECT_GT(_engine.GetTime().GameTime(), paused);

    _menu->Toggle();
    _menu->Toggle(); // Esc twice: open and closed again
    EXPECT_FALSE(_menu->IsOpen());
    EXPECT_FLOAT_EQ(_engine.GetTime().TimeScale(), 0.5f);
}

TEST_F(PauseMenuTest, Switches_FlipTheFrameworksSettings_WhichPersist_AndShowThemWhenOpenedAgain)
{
    _menu->Open();
    Frames(2);
    Tap("Sound");
    Tap("Music");
    Tap("Vibration");
    EXPECT_EQ(StoredInt("AudioSettingsManager.IsDefaultMuted"), 1);
    EXPECT_EQ(StoredInt("AudioSettingsManager.IsMusicMuted"), 1);
    EXPECT_EQ(StoredInt("Tovrin.VibroManager.Enabled"), 0);

    // Closed and opened again, each switch shows its setting as it stands.
    _menu->Close();
    _menu->Open();
    Frames(2);
    for (const char* row : {"Sound", "Music", "Vibration"}) {
        const auto* state = _engine.GetWorld().Find(std::string("PauseMenu/Panel/Card/") + row + "/State");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetComponent<platform::Image>()->sprite, "icon.cross") << row;
    }
    Tap("Music");
    EXPECT_EQ(StoredInt("AudioSettingsManager.IsMusicMuted"), 0);
}

TEST_F(PauseMenuTest, Quit_AsksTheRunToEnd)
{
    _menu->Open();
    Frames(2);
    EXPECT_FALSE(_engine.App().QuitRequested());
    Tap("Quit");
    EXPECT_TRUE(_engine.App().QuitRequested());
}

TEST_F(PauseMenuTest, ClosedMenu_TakesNoTouch)
{
    Tap("Quit"); // where the button would be
    EXPECT_FALSE(_engine.App().QuitRequested());
}

// Open on a landscape, a portrait and a long phone's screen, the card and every row stay on the
// screen and the labels at a readable size.
TEST_F(PauseMenuTest, TheCardFitsLandscapeAndPortraitScreens)
{
    _menu->Open();
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        _engine.GetUi().SetScreenSize(screen);
        const platform::SceneObject* card = _engine.GetWorld().Find("PauseMenu/Panel/Card");
        ASSERT_NE(card, nullptr);
        testing_support::ExpectFitsScreen(*card, screen);
    }
}

} // namespace
} // namespace app
