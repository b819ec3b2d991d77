// World-anchored views: where a viewport point puts a view (the offscreen test at the screen's
// edges, the clamp, targets behind the camera), the same through a real camera and the view's
// rectangle, and the pop-in and pop-out when a Show and a Hide cross.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "core/SceneObject.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIFollowObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace Game::testing {
namespace {

// Tests that need a finished pop run one or two frames more than this, and those that look at a
// pop under way run fewer, such as 13.
constexpr int kPopFrames = 15; // 0.25 s at 60 frames a second

// One row of the table that two tests share: the first feeds the viewport point straight to Place,
// the second rebuilds it as a world position and goes through a real camera, so a row has to hold
// for both.
struct PlacementCase {
    std::string name;
    glm::vec3 viewport; // x, y, depth in front of the camera (negative: behind)
    glm::vec2 offset;
    bool clamp;
    // Where both anchors should end up, after the offset and, when clamp is set, the clamp.
    glm::vec2 expected;
    // Judged on the point with its offset but before the clamp, so a view held inside the screen
    // can still count as offscreen.
    bool offscreen;
};

// The edges themselves are on screen: x = 1.0 is not offscreen, 1.001 is. Clamped rows end no
// lower than 0.1 in x and 0.08 in y, and no higher than 0.92 in y. Behind the camera a clamped
// view has its x negated first: 0.3 becomes -0.3 and is raised to 0.1, while -0.4 becomes 0.4 and
// stays; y ends at the bottom limit, 0.08. Unclamped rows behind the camera keep their point. The
// flag ignores depth, so (0.3, 0.7) behind the camera is not offscreen. The offset counts: 0.95 +
// 0.1 = 1.05 is past the top.
const std::vector<PlacementCase> kPlacements{
    {"OnTheRightEdge", {1.0f, 0.5f, 8.0f}, {0.0f, 0.0f}, false, {1.0f, 0.5f}, false},
    {"JustPastTheRightEdge", {1.001f, 0.5f, 8.0f}, {0.0f, 0.0f}, false, {1.001f, 0.5f}, true},
    {"OnTheBottomLeftCorner", {0.0f, 0.0f, 8.0f}, {0.0f, 0.0f}, false, {0.0f, 0.0f}, false},
    {"FarLeftClamped", {-3.0f, 0.5f, 8.0f}, {0.0f, 0.0f}, true, {0.1f, 0.5f}, true},
    {"AboveTheScreenClamped", {0.5f, 1.5f, 8.0f}, {0.0f, 0.0f}, true, {0.5f, 0.92f}, true},
    {"FarLeftUnclamped", {-3.0f, 0.5f, 8.0f}, {0.0f, 0.0f}, false, {-3.0f, 0.5f}, true},
    {"BehindTheCameraClamped", {0.3f, 0.7f, -8.0f}, {0.0f, 0.0f}, true, {0.1f, 0.08f}, false},
    {"BehindTheCameraOffTheTopClamped", {-0.4f, 1.6f, -8.0f}, {0.0f, 0.0f}, true, {0.4f, 0.08f}, true},
    {"BehindTheCameraUnclamped", {0.3f, 0.7f, -8.0f}, {0.0f, 0.0f}, false, {0.3f, 0.7f}, false},
    {"BehindTheCameraOffTheScreenUnclamped", {1.4f, -0.2f, -8.0f}, {0.0f, 0.0f}, false, {1.4f, -0.2f}, true},
    {"OffsetMovesUp", {0.5f, 0.5f, 8.0f}, {0.0f, 0.1f}, false, {0.5f, 0.6f}, false},
    {"OffsetCountsInTheOffscreenTest", {0.5f, 0.95f, 8.0f}, {0.0f, 0.1f}, false, {0.5f, 1.05f}, true},
};

// Compares each axis by itself, so a failure names the axis; a tolerance of 0 demands exactly the
// same value.
void ExpectPoint(glm::vec2 actual, glm::vec2 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

// Place is called without a view, a camera or a frame, so a failure here lies in the placement
// arithmetic and not in the projection or the update.
TEST(ViewPlacement, ViewportPointsGiveTheAnchorsAndTheOffscreenFlag)
{
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        const ViewPlacement placement = UIFollowObject::Place(c.viewport, c.offset, c.clamp);
        ExpectPoint(placement.point, c.expected, 1e-6f);
        EXPECT_EQ(placement.offscreen, c.offscreen);
    }
}

// Views made in the container the way the UI manager makes them, over one target.
class FollowViewTest : public ViewsTest {
protected:
    FollowViewTest() { target = world.CreateObject("Toilet_1"); }

    // The world point the camera sees at viewport (x, y) and `depth` (negative: behind it).
    glm::vec3 PointAt(glm::vec3 viewport) const
    {
        // Undoes the projection for a camera at the origin looking along +z. Viewport 0..1 is
        // stretched to -1..1, then multiplied by depth and divided by the projection's scale on
        // that axis. For (0.25, 0.75, 6) that gives x = -0.5 * 6 / projection[0][0], y = 0.5 * 6 /
        // projection[1][1] and z = 6. A negative depth flips the signs of x and y too, which the
        // camera's own divide by depth turns back.
        const glm::mat4 projection = camera->ProjectionMatrix();
        const float depth = viewport.z;
        return {(2.0f * viewport.x - 1.0f) * depth / projection[0][0],
                (2.0f * viewport.y - 1.0f) * depth / projection[1][1], depth};
    }

    UIFollowObject* MakeView(const std::string& name, bool clamp, glm::vec2 offset = glm::vec2(0.0f))
    {
        platform::SceneObject* object = world.CreateObject(name, views);
        // Kept off while it is put together, so the clamp and the offset are already set when the
        // view comes on.
        object->SetActive(false);
        object->AddComponent<platform::RectTransform>();
        auto* view = object->AddComponent<UIFollowObject>();
        view->_clampToTheCanvasBoundaries = clamp;
        view->_offset = offset;
        object->SetActive(true);
        return view;
    }

    platform::SceneObject* target = nullptr;
};

// No frame runs between Setup and the checks in the loop, so the placement there can only come
// from Setup itself; the per-frame update is tested after the loop.
TEST_F(FollowViewTest, ThroughTheCamera_SetupPlacesTheViewAtOnce_AndEachFrameAfter)
{
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        UIFollowObject* view = MakeView(c.name, c.clamp, c.offset);
        target->SetPosition(PointAt(c.viewport));
        // Checks the helper before the view: if PointAt and the camera disagreed about depth, the
        // rows behind the camera would test something else.
        ASSERT_NEAR(camera->WorldToViewportPoint(target->Position()).z, c.viewport.z, 1e-4f);
        view->Setup(*target);
        ExpectPoint(view->Placement(), c.expected, 1e-4f);
        const auto* rect = view->Owner().GetComponent<platform::RectTransform>();
        EXPECT_EQ(rect->anchorMin, rect->anchorMax) << "both anchors at the point";
        EXPECT_EQ(view->Offscreen(), c.offscreen);
    }

    // Followed every frame: the target moves, the view goes with it.
    UIFollowObject* view = MakeView("Moving", false);
    // Setup comes before the move, so the new placement can only come from the frame that follows.
    view->Setup(*target);
    target->SetPosition(PointAt({0.25f, 0.75f, 6.0f}));
    Frames(1);
    ExpectPoint(view->Placement(), {0.25f, 0.75f}, 1e-4f);
    EXPECT_FALSE(view->Offscreen());
}

TEST_F(FollowViewTest, WithoutATargetOrItsTargetGone_TheViewStaysWhereItIs)
{
    UIFollowObject* view = MakeView("Unset", false);
    // Whatever placement an unset view starts with is taken as the reference; the tolerance of 0
    // below means two frames may not shift it at all.
    const glm::vec2 before = view->Placement();
    Frames(2);
    ExpectPoint(view->Placement(), before, 0.0f);

    target->SetPosition(PointAt({0.2f, 0.3f, 5.0f}));
    view->Setup(*target);
    // Setup has already placed the view at (0.2, 0.3). The frames after this run with the target
    // gone, and the view must keep that last point.
    world.Destroy(target);
    Frames(2);
    ExpectPoint(view->Placement(), {0.2f, 0.3f}, 1e-4f);
}

TEST_F(FollowViewTest, AViewMadeBeforeTheCamera_PlacesItselfOnceThereIsOne)
{
    // With its owner off there is no camera for Setup to place the view by. Nothing is checked
    // until the camera is back and one frame has run, since it is the update that has to catch up.
    camera->Owner().SetActive(false);
    UIFollowObject* view = MakeView("Early", false);
    target->SetPosition(PointAt({0.7f, 0.4f, 5.0f}));
    view->Setup(*target);
    camera->Owner().SetActive(true);
    Frames(1);
    ExpectPoint(view->Placement(), {0.7f, 0.4f}, 1e-4f);
}

// Show and Hide, in the order given, within one frame, on a view that is fully shown.
struct CrossingCase {
    std::string name;
    std::vector<std::string> calls; // "show" or "hide"
    int framesBetween;              // frames between the two calls
    bool endsShown;
    std::vector<std::string> completed; // which calls' callbacks ran, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CrossingCase; without it a failing case would be printed as raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopTest : public FollowViewTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(PopTest, TheLastCallWins_TheCancelledOnesCallbackNeverRuns)
{
    const CrossingCase& c = GetParam();
    UIFollowObject* view = MakeView("Marker", false);
    // Brings the view to full size with no callback, so every entry in the list below comes from
    // the case's own calls.
    view->Show();
    Frames(kPopFrames + 1);
    ASSERT_EQ(view->Owner().LocalScale(), glm::vec3(1.0f));

    std::vector<std::string> completed;
    for (size_t i = 0; i < c.calls.size(); ++i) {
        if (i > 0) Frames(c.framesBetween);
        const std::string call = c.calls[i];
        // The name is captured by value because the callback runs in a later frame, when this turn
        // of the loop and its string are gone. The list is captured by reference and outlives the
        // frames run below.
        auto note = [&completed, call] { completed.push_back(call); };
        if (call == "show") view->Show(note);
        else view->Hide(note);
    }
    // Counted from the last call, so its pop has time to finish. A cancelled pop would have ended
    // by now as well, so a callback that wrongly survived would show up in the list.
    Frames(kPopFrames + 2);
    EXPECT_EQ(view->Owner().ActiveSelf(), c.endsShown);
    EXPECT_EQ(view->Owner().LocalScale(), glm::vec3(c.endsShown ? 1.0f : 0.0f));
    EXPECT_EQ(completed, c.completed);
}

// With 0 frames between them both calls fall in the same frame; with 8 the second arrives just
// past the middle of a 15-frame pop. HideAlone has one call, so its frame count is never used.
INSTANTIATE_TEST_SUITE_P(
    ShowAndHide, PopTest,
    ::testing::Values(CrossingCase{"HideThenShowAtOnce", {"hide", "show"}, 0, true, {"show"}},
                      CrossingCase{"ShowThenHideAtOnce", {"show", "hide"}, 0, false, {"hide"}},
                      CrossingCase{"ShowDuringThePopOut", {"hide", "show"}, 8, true, {"show"}},
                      CrossingCase{"HideDuringThePopIn", {"show", "hide"}, 8, false, {"hide"}},
                      CrossingCase{"HideAlone", {"hide"}, 0, false, {"hide"}}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

TEST_F(FollowViewTest, Hide_SwitchesTheObjectOffOnlyWhenThePopOutEnds)
{
    UIFollowObject* view = MakeView("Marker", false);
    view->Hide();
    // 13 of the 15 frames: the pop-out is nearly over but the object must still be on. The 3
    // frames further down make 16, one past the end.
    Frames(kPopFrames - 2);
    EXPECT_TRUE(view->Owner().ActiveSelf());
    EXPECT_LT(view->Owner().LocalScale().x, 1.0f) << "shrinking";
    Frames(3);
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

TEST_F(FollowViewTest, Show_StartsFromNothing_AndTheViewStandsOnItsAnchors)
{
    UIFollowObject* view = MakeView("Marker", false);
    // Show has to switch the object on itself as well as start the pop.
    view->Owner().SetActive(false);
    auto* rect = view->Owner().GetComponent<platform::RectTransform>();
    rect->anchoredPosition = {30.0f, -12.0f}; // left by an earlier slide
    view->Show();
    // Read before any frame runs: a view left at its old size here would be drawn full size for a
    // moment and then jump to nothing.
    EXPECT_EQ(view->Owner().LocalScale(), glm::vec3(0.0f)) << "not at full size before the pop begins";
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f));
    Frames(kPopFrames + 1);
    EXPECT_EQ(view->Owner().LocalScale(), glm::vec3(1.0f));
}

TEST_F(FollowViewTest, InteractView_StartsHidden_ItsBarShowsTheProgress)
{
    platform::SceneObject* object = world.CreateObject("Bar", views);
    // Off until the fill image is assigned. Switching it on further down creates the view, which
    // then switches its own object off again.
    object->SetActive(false);
    object->AddComponent<platform::RectTransform>();
    auto* fill = world.CreateObject("Fill", object)->AddComponent<platform::Image>();
    auto* view = object->AddComponent<InteractView>();
    view->_fillImage = fill;
    object->SetActive(true);
    EXPECT_FALSE(object->ActiveSelf()) << "a new bar waits for its owner to show it";

    target->SetPosition(PointAt({0.6f, 0.5f, 5.0f}));
    // The object is still off here, so this also shows that Setup places a hidden view, ready for
    // the moment it is shown.
    view->Setup(*target);
    ExpectPoint(view->Placement(), {0.6f, 0.5f}, 1e-4f);
    view->UpdateInteractDisplay(0.4f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
    // Progress past the end is held at a full bar: 1.7 reads back as 1.0.
    view->UpdateInteractDisplay(1.7f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

} // namespace
} // namespace Game::testing
