// The stars counter: "stars/target" with the bar tweened to stars / target (full past the
// target, empty with no target and no division), a change mid-tween starting afresh from the
// bar's current fill, the level pulsing to 1.2 and back and restarting from 1, and the counter
// beside the wallet on the gameplay page.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/economy/MoneyCounter.h"
#include "game/level/LevelSettings.h"
#include "game/ui/StarsCountView.h"
#include "game/ui/StarsCounter.h"
#include "game/zoo/ZooInfo.h"
#include "prefs/PrefsStore.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Game::testing {
namespace {

// Drives a stars counter through a real engine and a ZooInfo, reading the results from the view's
// own texts, fill image and level scale. Stars come in either from the preferences before the
// counter is made or through AddStars afterwards. The texts answer an award at once, while the bar
// and the level's scale move only as frames run, so the tests count frames exactly. The first
// frame fills in the view and starts its tweens; a test that needs a settled counter runs past it
// before awarding.
constexpr int kFillFrames = 6; // 0.1 s at 60 frames a second

// Holds one zoo and one canvas per test; the counter is left to MakeCounter, so a test can set
// thresholds and stored stars first.
class StarsCountViewTest : public ::testing::Test {
protected:
    StarsCountViewTest()
    {
        settings.StarsForLevels = {30, 60};
        zoo = world.CreateObject("Zoo")->AddComponent<ZooInfo>();
        // The zoo gets the address of the fixture's settings, so a test may replace the thresholds
        // after this point.
        zoo->_levelSettings = &settings;
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    // The counter as the gameplay page has it, injected before it is created as a container does.
    void MakeCounter(ZooInfo* injected)
    {
        // Switching the canvas off holds back the counter's creation until Construct has run;
        // switching it on again lets the counter start listening.
        canvas->SetActive(false);
        counter = &AddStarsCounter(world, *canvas);
        view = counter->GetComponent<StarsCountView>();
        view->Construct(injected);
        canvas->SetActive(true);
        // These pointers belong to the latest counter, so they are taken afresh on each call.
        fill = view->_fillProgress.Get();
        count = view->_starsCountDisplay.Get();
        level = view->_levelDisplay.Get();
    }

    void StoreStars(int stars) { world.Prefs().SetInt(std::string(ZooInfo::kStarsKey), stars); }
    float LevelScale() const { return level->Owner().LocalScale().x; }
    void Frames(int frames)
    {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    LevelSettings settings;
    ZooInfo* zoo = nullptr;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* counter = nullptr;
    StarsCountView* view = nullptr;
    platform::Image* fill = nullptr;
    platform::Text* count = nullptr;
    platform::Text* level = nullptr;
};

TEST_F(StarsCountViewTest, FirstFrame_ShowsStarsAgainstTheTarget_AndTweensTheBarToTheirShare)
{
    struct Case {
        int stars;
        std::vector<int> thresholds;
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {12, {30, 60}, "12/30", 0.4f},
        {45, {30}, "45/30", 1.0f},         // past the last level: a full bar, not more
        {0, {30}, "0/30", 0.0f},
        {7, {}, "7/0", 0.0f},              // no thresholds: no division, an empty bar
        {INT_MAX, {30}, "2147483647/30", 1.0f},
    };
    // One zoo serves all the cases, so each stored count has to reach it anew through the
    // preferences.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        settings.StarsForLevels = c.thresholds;
        StoreStars(c.stars);
        MakeCounter(zoo);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(count->text, "") << "nothing before its first frame";
        engine.Frame();
        EXPECT_EQ(count->text, c.text);
        // The first frame started the tween, and six more carry it to its end.
        Frames(kFillFrames);
        EXPECT_NEAR(fill->FillAmount(), c.fill, 1e-5f);
        world.Destroy(counter);
        engine.Frame();
    }
}

TEST_F(StarsCountViewTest, FillFor_IsZeroWithoutATarget_AndClampedOtherwise)
{
    // 12 / 30 is 0.4 and stays as it is, 45 / 30 is 1.5 and is cut to 1, and -3 / 30 is -0.1 and
    // is raised to 0.
    EXPECT_FLOAT_EQ(StarsCountView::FillFor(12, 30), 0.4f);
    EXPECT_FLOAT_EQ(StarsCountView::FillFor(45, 30), 1.0f);
    EXPECT_FLOAT_EQ(StarsCountView::FillFor(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(StarsCountView::FillFor(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(StarsCountView::FillFor(-3, 30), 0.0f);
}

TEST_F(StarsCountViewTest, TheBar_TakesATenthOfASecond_AndFollowsEveryAward)
{
    MakeCounter(zoo);
    // One frame to show the counter and six for its first tween, so the award below starts from a
    // bar at rest on 0.
    Frames(1 + kFillFrames);
    ASSERT_EQ(count->text, "0/30");
    zoo->AddStars(12);
    EXPECT_EQ(count->text, "12/30") << "the text changes with the award";
    engine.Frame();
    EXPECT_GT(fill->FillAmount(), 0.0f);
    EXPECT_LT(fill->FillAmount(), 0.4f) << "the bar moves over time";
    // With the frame already run this makes six, the tween's full length.
    Frames(kFillFrames - 1);
    EXPECT_NEAR(fill->FillAmount(), 0.4f, 1e-5f);
}

TEST_F(StarsCountViewTest, AnAwardMidTween_StartsA_FreshTenthFromTheBarsCurrentFill)
{
    MakeCounter(zoo);
    Frames(1 + kFillFrames);
    zoo->AddStars(24); // towards 0.8
    // Three of the six frames leave the bar partway to 24 / 30.
    Frames(3);
    const float midway = fill->FillAmount();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 0.8f);
    zoo->AddStars(3); // 27/30: towards 0.9
    EXPECT_EQ(count->text, "27/30");
    EXPECT_FLOAT_EQ(fill->FillAmount(), midway) << "the old tween is killed where it stands, not completed";
    engine.Frame();
    EXPECT_GT(fill->FillAmount(), midway) << "the new tween starts from there";
    EXPECT_LT(fill->FillAmount(), 0.9f);
    // Four more frames make five since the second award. The first tween had only three left, so a
    // bar that kept the old end time would already be full here.
    Frames(kFillFrames - 2);
    EXPECT_LT(fill->FillAmount(), 0.9f) << "a whole tenth from the award, not the old tween's remainder";
    engine.Frame();
    EXPECT_NEAR(fill->FillAmount(), 0.9f, 1e-5f);
    // Extra frames would show an old tween still pulling the bar back towards 0.8.
    Frames(10);
    EXPECT_NEAR(fill->FillAmount(), 0.9f, 1e-5f) << "the killed tween never comes back";
}

TEST_F(StarsCountViewTest, TheLevel_ShowsOnTheFirstFrameWithAPulse_AndPulsesOnEveryLevelUp)
{
    // 35 is past the first threshold of 30 but short of 60, which makes level 2.
    StoreStars(35);
    MakeCounter(zoo);
    engine.Frame();
    EXPECT_EQ(level->text, "2");
    float largest = 1.0f;
    // A pulse lasts twelve frames, six up and six down, so the largest scale is collected over all
    // of them.
    for (int frame = 1; frame <= 12; ++frame) {
        engine.Frame();
        largest = std::max(largest, LevelScale());
    }
    EXPECT_NEAR(largest, 1.2f, 1e-4f) << "the first frame pulses too";
    EXPECT_NEAR(LevelScale(), 1.0f, 1e-4f);

    zoo->AddStars(1); // no level crossed
    Frames(3);
    EXPECT_NEAR(LevelScale(), 1.0f, 1e-4f) << "a star without a level-up leaves the level alone";
    zoo->AddStars(30); // 66: level 3
    EXPECT_EQ(level->text, "3");
    Frames(6);
    EXPECT_NEAR(LevelScale(), 1.2f, 1e-4f) << "at the top after 0.1 s";
    Frames(6);
    EXPECT_NEAR(LevelScale(), 1.0f, 1e-4f) << "back after 0.2 s";
    EXPECT_NEAR(level->Owner().LocalScale().z, 1.0f, 1e-4f);
}

TEST_F(StarsCountViewTest, ALevelUpDuringAPulse_RestartsItFrom1_AndTheLevelNeverStaysEnlarged)
{
    // Thresholds one star apart make every single star a level-up; reaching a threshold is enough,
    // so two stars give level 3.
    settings.StarsForLevels = {1, 2, 3};
    MakeCounter(zoo);
    // Long enough for the first frame's own pulse to end before the one under test begins.
    Frames(20);
    zoo->AddStars(1);
    // Four of the six rising frames, so the pulse is cut off while still growing.
    Frames(4);
    const float interrupted = LevelScale();
    ASSERT_GT(interrupted, 1.1f);
    zoo->AddStars(1);
    EXPECT_EQ(level->text, "3");
    engine.Frame();
    // A pulse that simply went on would be larger after this frame, not smaller.
    EXPECT_LT(LevelScale(), interrupted) << "the new pulse starts again from 1";
    float largest = LevelScale();
    // Counting starts at 2 because the new pulse's first frame has already run.
    for (int frame = 2; frame <= 12; ++frame) {
        engine.Frame();
        largest = std::max(largest, LevelScale());
    }
    EXPECT_NEAR(largest, 1.2f, 1e-4f) << "one pulse's height, not two stacked";
    Frames(30);
    EXPECT_NEAR(LevelScale(), 1.0f, 1e-4f);
}

TEST_F(StarsCountViewTest, ADestroyedCounter_StopsListening)
{
    MakeCounter(zoo);
    // Checked before any frame has run, so the view must subscribe when it is created and not on
    // its first update.
    EXPECT_TRUE(zoo->OnStarsCountChanged.HasListeners()) << "listening from its creation";
    EXPECT_TRUE(zoo->OnLevelUp.HasListeners());
    engine.Frame();
    world.Destroy(counter);
    engine.Frame();
    EXPECT_FALSE(zoo->OnStarsCountChanged.HasListeners());
    EXPECT_FALSE(zoo->OnLevelUp.HasListeners());
    zoo->AddStars(40); // would reach a destroyed view
    // The award still has to go through with nobody listening.
    EXPECT_EQ(zoo->Stars(), 40);
}

TEST_F(StarsCountViewTest, WithoutAZooInfo_TheCounterSaysSoAndShowsNothing)
{
    MakeCounter(nullptr);
    Frames(2);
    EXPECT_EQ(count->text, "");
    EXPECT_EQ(level->text, "");
    // Two frames have run and the message is there once, so it is not repeated per frame.
    EXPECT_EQ(engine.Captured().Count("StarsCountView on 'Canvas/StarsCounter': no ZooInfo injected"), 1u);
}

TEST_F(StarsCountViewTest, TheCounter_StandsBesideTheWallet_InThePagesUpperLeftCorner)
{
    MakeCounter(zoo);
    platform::SceneObject& wallet = AddMoneyCounter(world, *canvas);
    const auto* stars = counter->GetComponent<platform::RectTransform>();
    const auto* money = wallet.GetComponent<platform::RectTransform>();
    EXPECT_EQ(stars->anchorMin, money->anchorMin);
    // With the pivot at the upper left, the anchored position is that corner itself, so x plus
    // width below is the right edge.
    EXPECT_EQ(stars->pivot, glm::vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(stars->anchoredPosition.y, money->anchoredPosition.y);
    EXPECT_GT(stars->anchoredPosition.x, money->anchoredPosition.x + money->sizeDelta.x) << "no overlap";
    EXPECT_LE(stars->anchoredPosition.x + stars->sizeDelta.x, 720.0f) << "inside a portrait screen";
    const platform::SceneObject* star = counter->FindChild("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetComponent<platform::Image>()->sprite, "icon.star");
    EXPECT_EQ(fill->type, platform::ImageType::Filled);
}

} // namespace
} // namespace Game::testing
