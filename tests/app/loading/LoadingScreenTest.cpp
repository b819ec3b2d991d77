/*
 * Steps a real engine frame by frame to check that the loading screen is opaque only while a
 * background load runs or is held, and that its bar reaches the end at progress 0.9. A separate
 * check covers the scaling alone.
 */
#include <gtest/gtest.h>

#include "LoadingScreen.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace app {
namespace {

TEST(LoadingScreen, ShowsWhileASceneLoadsInTheBackground_BarFollowsTheProgress)
{
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    world.RegisterScene("Next", [](platform::SceneBuild&) {});
    AddLoadingScreen(engine);
    platform::SceneObject* root = world.Find("LoadingScreen");
    ASSERT_NE(root, nullptr);
    auto* group = root->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    engine.Frame();
    EXPECT_EQ(group->alpha, 0.0f) << "hidden with nothing loading";

    auto load = world.LoadSceneAsync("Next");
    // Holds the load at 0.9. Without it the empty scene could activate within the ten frames, and
    // the screen would be hidden again.
    load->SetAllowSceneActivation(false);
    for (int i = 0; i < 10; ++i) engine.Frame();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f); // built, held
    const auto images = root->GetComponentsInChildren<platform::Image>(true);
    ASSERT_FALSE(images.empty());
    // Takes the last image under the root as the bar, so an image added after it would break this
    // check.
    EXPECT_FLOAT_EQ(images.back()->FillAmount(), 1.0f) << "a held load fills the bar";

    load->SetAllowSceneActivation(true);
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_EQ(group->alpha, 0.0f) << "hidden again once the scene is in";
    EXPECT_NE(world.Find("LoadingScreen"), nullptr) << "it outlives scene loads";
}

TEST(LoadingScreen, FillFor_ScalesTheProgressOfABuildToTheWholeBar)
{
    EXPECT_FLOAT_EQ(LoadingScreen::FillFor(0.0f), 0.0f);
    // The progress is divided by 0.9 and capped: 0.45 / 0.9 = 0.5, while 1.0 / 0.9 is over 1 and
    // gives 1.
    EXPECT_FLOAT_EQ(LoadingScreen::FillFor(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingScreen::FillFor(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(LoadingScreen::FillFor(1.0f), 1.0f);
}

} // namespace
} // namespace app
