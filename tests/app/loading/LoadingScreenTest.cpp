// The loading screen: the bar shows the load's real progress, the screen stays long enough to
// be read and then fades out.
#include <gtest/gtest.h>

#include <vector>

#include "LoadingScreen.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "support/ScreenFit.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace app {
namespace {

// Each test gets its own engine with two scenes to load: Zoo, slow enough to watch the bar climb,
// and Empty, over almost at once. The screen's group and bar are kept as pointers, so the tests
// read what is shown, not what the screen stores about itself.
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest()
    {
        // A scene whose builder hands over four more parts: five frames of building.
        _world.RegisterScene("Zoo", [](platform::SceneBuild& build) {
            platform::World& w = build.world;
            w.CreateObject("Gate");
            // The parts run after this loop is over, so each takes its own copy of the name
            // pointer; the literals it points to last for the whole program.
            for (const char* name : {"Pond", "Aviary", "Barn", "Shop"}) build.AddPart([&w, name] { w.CreateObject(name); });
        });
        _world.RegisterScene("Empty", [](platform::SceneBuild&) {});
        AddLoadingScreen(_engine);
        // The screen's objects exist only once AddLoadingScreen has run, so the lookups come after
        // it.
        platform::SceneObject* root = _world.Find("LoadingScreen");
        _group = root->GetComponent<platform::CanvasGroup>();
        _bar = root->FindChild("Track")->FindChild("Bar")->GetComponent<platform::Image>();
    }

    float Alpha() const { return _group->alpha; }
    float Fill() const { return _bar->FillAmount(); }
    double RealTime() { return _engine.GetTime().RealTime(); }

    platform::Engine _engine{platform::EngineSettings{}};
    // Declared after _engine because members are initialised in this order and the reference needs
    // a built engine.
    platform::World& _world = _engine.GetWorld();
    platform::CanvasGroup* _group = nullptr;
    platform::Image* _bar = nullptr;
};

TEST_F(LoadingScreenTest, Bar_ShowsTheRealProgress_RisingWithTheBuild_HeldAtNinetyPercent_FullOnlyOnceIn)
{
    _engine.Frame();
    EXPECT_EQ(Alpha(), 0.0f) << "hidden with nothing loading";

    auto load = _world.LoadSceneAsync("Zoo");
    // Holding the activation back stops the load at 0.9, which gives the test a steady state to
    // check before the scene goes in.
    load->SetAllowSceneActivation(false);
    std::vector<float> fills;
    // Five frames build the scene and three more show it held.
    for (int i = 0; i < 8; ++i) {
        _engine.Frame();
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(Fill(), load->Progress()) << "frame " << i;
        fills.push_back(Fill());
    }
    // Only the first five values have to rise; the later ones belong to the hold, where the bar
    // stands still.
    for (size_t i = 1; i < 5; ++i) EXPECT_GT(fills[i], fills[i - 1]) << "the bar moves as the parts are built";
    EXPECT_LT(fills[3], 0.9f);
    EXPECT_FLOAT_EQ(fills.back(), 0.9f) << "built and held: not yet full";

    load->SetAllowSceneActivation(true);
    _engine.Frame();
    _engine.Frame();
    EXPECT_EQ(_world.ActiveSceneName(), "Zoo");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Alpha(), 1.0f) << "still up: the load was long enough, the fade has only begun";
}

TEST_F(LoadingScreenTest, AQuickLoad_StaysUpTheMinimumRealTime_ThenFadesOutSmoothly)
{
    platform::SceneObject* root = _world.Find("LoadingScreen");
    const float minimum = root->GetComponent<LoadingScreen>()->minimumSeconds;
    const float fade = root->GetComponent<LoadingScreen>()->fadeSeconds;
    ASSERT_GE(minimum, 0.8f);

    _world.LoadSceneAsync("Empty"); // in after two frames
    _engine.Frame();
    // By now the clock has moved on by the frame that brought the screen up, so one frame's length
    // is taken off to get the moment it appeared.
    const double shownAt = RealTime() - platform::TicksToSeconds(_engine.Settings().frameTicks);
    std::vector<float> alphas;
    // The extra 0.1 s runs past the end of the fade, so the last sample has to be fully
    // transparent.
    while (RealTime() - shownAt < minimum + fade + 0.1) {
        _engine.Frame();
        const double shown = RealTime() - shownAt;
        if (shown < minimum) {
            EXPECT_EQ(Alpha(), 1.0f) << "after " << shown << " s";
        } else {
            alphas.push_back(Alpha());
        }
    }
    EXPECT_EQ(_world.ActiveSceneName(), "Empty");
    ASSERT_GT(alphas.size(), 5u);
    // Equal neighbours are allowed, as the samples after the fade are all 0.
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
    // A third of the way through the samples lies inside the fade: if it took 0.5 s, the samples
    // would span 0.6 s and this one would fall about 0.2 s in.
    EXPECT_GT(alphas[alphas.size() / 3], 0.0f) << "a fade, not a cut";
    EXPECT_LT(alphas[alphas.size() / 3], 1.0f);
    EXPECT_EQ(alphas.back(), 0.0f);
    EXPECT_NE(_world.Find("LoadingScreen"), nullptr) << "it outlives scene loads";
}

TEST_F(LoadingScreenTest, ALoadStartedWhileFading_ShowsTheScreenAgain)
{
    _world.LoadSceneAsync("Empty");
    // The count has to land after the minimum and before the fade ends; the two assertions stop
    // the test if changed timings move it out of that window.
    for (int i = 0; i < 55; ++i) _engine.Frame(); // past the minimum: fading
    ASSERT_LT(Alpha(), 1.0f);
    ASSERT_GT(Alpha(), 0.0f);

    auto load = _world.LoadSceneAsync("Zoo");
    _engine.Frame();
    // One frame is enough to bring the screen back to full; it does not fade in.
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Fill(), load->Progress());
}

// The title and the bar stay on landscape, portrait and long phone screens, the title readable.
TEST_F(LoadingScreenTest, FitsLandscapeAndPortraitScreens)
{
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(1080, 2400)}) {
        // The casts give "1280x720" in a failure message, where to_string on a float would add six
        // decimals.
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        _engine.GetUi().SetScreenSize(screen);
        testing_support::ExpectFitsScreen(*_world.Find("LoadingScreen"), screen);
    }
}

} // namespace
} // namespace app
