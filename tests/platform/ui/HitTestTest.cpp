// Which touch targets lie under a screen point, topmost first.
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/UiSystem.h"

namespace platform::testing {
namespace {

// Places overlapping images under one or more canvases and asks HitNames which of them lie under a
// screen point, expecting the topmost name first. Canvases are ranked by sort order, with ties
// going to the one enabled later, and within a canvas later siblings and children come before what
// they cover. The remaining tests change one condition at a time to see what removes a target from
// the list, and how turning, scaling and the screen size move the area that is hit.
class HitTest : public UiTest {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject& root = canvas->Owner();
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop)
{
    Image* back = MakeTarget("Back", root, {0, 0}, {400, 400});
    MakeTarget("Inner", back->Owner(), {10, 10}, {100, 100});
    MakeTarget("Front", root, {50, 50}, {100, 100});

    // Front spans 50 to 150, Inner 10 to 110 and Back 0 to 400, so (60, 60) lies in all three.
    // Front comes after Back as a sibling and therefore also beats Back's child Inner.
    EXPECT_EQ(HitNames({60, 60}), (Calls{"Front", "Inner", "Back"}));
    EXPECT_EQ(HitNames({20, 20}), (Calls{"Inner", "Back"}));
    EXPECT_EQ(HitNames({300, 300}), (Calls{"Back"}));
    EXPECT_EQ(HitNames({500, 500}), Calls{});
}

TEST_F(HitTest, HigherSortOrderIsOnTop_ThenTheCanvasEnabledLater)
{
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", -1);
    Canvas* tie = MakeCanvas("Tie", 5); // same order as High, enabled after it
    MakeTarget("OnRoot", root, {0, 0}, {100, 100});
    MakeTarget("OnHigh", high->Owner(), {0, 0}, {100, 100});
    MakeTarget("OnLow", low->Owner(), {0, 0}, {100, 100});
    MakeTarget("OnTie", tie->Owner(), {0, 0}, {100, 100});

    // The fixture canvas, made without an explicit order, ranks between 5 and -1. Creation order
    // decides just between the two canvases at 5.
    EXPECT_EQ(HitNames({50, 50}), (Calls{"OnTie", "OnHigh", "OnRoot", "OnLow"}));
}

TEST_F(HitTest, ANestedCanvasIsHitInItsOwnSortOrder)
{
    Image* panel = MakeTarget("Panel", root, {0, 0}, {200, 200});
    Canvas* popup = world.CreateObject("Popup", &panel->Owner())->AddComponent<Canvas>();
    // The popup competes with 3 against Above's 1, although the canvas it is nested in ranks below
    // Above. One tree can thus have another canvas sorted in between its parts: OnPopup first,
    // Panel last.
    popup->sortOrder = 3;
    MakeTarget("OnPopup", popup->Owner(), {0, 0}, {50, 50});
    Canvas* above = MakeCanvas("Above", 1);
    MakeTarget("OnAbove", above->Owner(), {0, 0}, {100, 100});

    EXPECT_EQ(HitNames({10, 10}), (Calls{"OnPopup", "OnAbove", "Panel"}));
}

TEST_F(HitTest, OnlyLiveTouchTargetsCount)
{
    struct Case {
        const char* name;
        std::function<void(Image&)> change;
    };
    const Case cases[] = {
        {"not a touch target", [](Image& image) { image.raycastTarget = false; }},
        {"disabled graphic", [](Image& image) { image.SetEnabled(false); }},
        {"inactive object", [](Image& image) { image.Owner().SetActive(false); }},
        {"inactive parent", [](Image& image) { image.Owner().Parent()->SetActive(false); }},
        {"disabled canvas", [this](Image&) { canvas->SetEnabled(false); }},
        {"flattened on x", [](Image& image) { image.Owner().SetLocalScale({0, 1, 1}); }},
        {"group that lets touches through", [](Image& image) { image.Owner().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"such a group above", [](Image& image) { image.Owner().Parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SceneObject* holder = world.CreateObject("Holder", &root);
        Image* image = MakeTarget("Target", *holder, {0, 0}, {100, 100});
        // Shows that the target was hit before the change, so the empty result afterwards can be
        // put down to the change alone.
        ASSERT_EQ(HitNames({50, 50}), Calls{"Target"});
        c.change(*image);
        EXPECT_EQ(HitNames({50, 50}), Calls{}) << c.name;
        world.Destroy(holder);
        // One case disables the shared canvas, which outlives the holder and must be switched back
        // on for the next case. The frame then lets the destruction settle, since the next round
        // expects exactly one Target.
        canvas->SetEnabled(true);
        engine.Frame();
    }
}

TEST_F(HitTest, GroupsThatStillBlock_KeepTheirTargets)
{
    MakeTarget("Below", root, {0, 0}, {100, 100});
    Image* above = MakeTarget("Above", root, {0, 0}, {100, 100});
    CanvasGroup* group = above->Owner().AddComponent<CanvasGroup>();
    group->interactable = false;
    group->alpha = 0.0f;
    EXPECT_EQ(HitNames({50, 50}), (Calls{"Above", "Below"})) << "interactable and alpha leave hit tests alone";

    // Both settings change together: blocksRaycasts off would remove Above from the result if the
    // group were still enabled.
    group->blocksRaycasts = false;
    group->SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (Calls{"Above", "Below"})) << "a disabled group has no effect";
}

TEST_F(HitTest, AGroupAboveACanvasHidesItsTree)
{
    SceneObject* holder = world.CreateObject("Holder");
    Canvas* inner = world.CreateObject("Inner", holder)->AddComponent<Canvas>();
    MakeTarget("Target", inner->Owner(), {0, 0}, {100, 100});
    ASSERT_EQ(HitNames({50, 50}), Calls{"Target"});
    // The group sits on an object outside any canvas, so the search for groups must carry on past
    // the canvas to the objects above it.
    holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitNames({50, 50}), Calls{});
}

TEST_F(HitTest, HitTestsAreOnTheScreenPlane)
{
    // A 200 × 20 bar centred on the screen and turned upright.
    RectTransform* bar = world.CreateObject("Bar", &root)->AddComponent<RectTransform>();
    bar->sizeDelta = {200, 20};
    bar->Owner().AddComponent<Image>();
    bar->Owner().SetLocalRotation(glm::angleAxis(3.14159265f / 2, glm::vec3(0, 0, 1)));
    // The centre is (640, 360), so the unturned bar spans x 540 to 740 and y 350 to 370. Upright
    // it spans x 630 to 650 and y 260 to 460, which takes in (640, 440) but no longer (720, 360).
    EXPECT_EQ(HitNames({640, 440}), Calls{"Bar"}) << "along the turned bar";
    EXPECT_EQ(HitNames({720, 360}), Calls{}) << "where the unturned bar would be";

    // Depth plays no part in the test, unlike a scale of 0 on x, which leaves no area to hit.
    bar->Owner().SetLocalScale({1, 1, 0});
    EXPECT_EQ(HitNames({640, 440}), Calls{"Bar"}) << "a scale of 0 on z";
}

TEST_F(HitTest, HitsFollowTheScreenSize)
{
    MakeTarget("Corner", root, {0, 0}, {100, 100});
    ui.SetScreenSize({1920, 1080});
    // At 1920 × 1080 the canvas scale is 1.5, so the 100 unit square reaches to 150 pixels: 140 is
    // inside and 160 outside.
    EXPECT_EQ(HitNames({140, 140}), Calls{"Corner"});
    EXPECT_EQ(HitNames({160, 160}), Calls{});
}

TEST_F(HitTest, IsPointerOverTarget_FollowsThePointer)
{
    MakeTarget("Button", root, {0, 0}, {100, 100});
    Move({50, 50});
    EXPECT_TRUE(ui.IsPointerOverTarget());
    Press({300, 300});
    EXPECT_FALSE(ui.IsPointerOverTarget()) << "held on the free screen";
    // The pointer is still held from the press on free screen, so the answer depends on where it
    // is now and not on where the press began.
    Move({60, 60});
    EXPECT_TRUE(ui.IsPointerOverTarget()) << "dragged onto the button";
}

} // namespace
} // namespace platform::testing
