// Pointer down, click, and the three drag events: who gets them, when, and in what order.
#include "UiFixture.h"
#include "ui/UiSystem.h"

namespace platform::testing {
namespace {

// Two 100 by 100 targets stand side by side on one canvas, Left over x 0 to 100 and Right over x
// 100 to 200. Both recorders append to the fixture's one `calls` list, so Take() shows the order
// of events across the targets as well as within one.
class PointerEvents : public UiTest {
protected:
    PointerEvents()
    {
        // The distances in the tests are chosen around this value; a test that needs another sets
        // its own.
        ui.SetDragThreshold(10);
        left = MakeTarget("Left", root, {0, 0}, {100, 100})->Owner().AddComponent<PointerRecorder>("Left", &calls);
        right = MakeTarget("Right", root, {100, 0}, {100, 100})->Owner().AddComponent<PointerRecorder>("Right", &calls);
    }

    // Member initialisers run in this order, after UiTest's members and before the constructor
    // body, so `canvas` has to stay above `root`, which dereferences it.
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject& root = canvas->Owner();
    PointerRecorder* left = nullptr;
    PointerRecorder* right = nullptr;
};

TEST_F(PointerEvents, ATapIsADownAndAClickInOneFrame)
{
    Tap({50, 50});
    // The outer parentheses keep the macro from splitting the list at its comma; a list of one
    // needs none.
    EXPECT_EQ(Take(), (Calls{"Left.down", "Left.click"}));
    Tap({500, 500});
    EXPECT_EQ(Take(), Calls{}) << "nothing under the pointer";
}

TEST_F(PointerEvents, DownComesAtThePress_ClickAtTheRelease)
{
    Press({50, 50});
    EXPECT_EQ(Take(), Calls{"Left.down"});
    engine.Frame();
    EXPECT_EQ(Take(), Calls{}) << "held still";
    Release();
    EXPECT_EQ(Take(), Calls{"Left.click"});
}

TEST_F(PointerEvents, MovingWithinTheThresholdStillClicks_BeyondItDrags)
{
    struct Case {
        const char* name;
        glm::vec2 to;
        Calls expected;
    };
    // Distances from the press at {50, 50}: the wobble is 7 across and 6 up, about 9.2, and still
    // clicks. Exactly 10 clicks too, since a drag needs more. The move of 20 ends over its own
    // target, yet having been a drag it gives no click.
    const Case cases[] = {
        {"a wobble", {57, 56}, {"Left.down", "Left.click"}},
        {"exactly the threshold", {60, 50}, {"Left.down", "Left.click"}},
        {"a drag within the target", {50, 70}, {"Left.down", "Left.begin", "Left.drag", "Left.end"}},
        {"a drag onto the neighbour", {150, 50}, {"Left.down", "Left.begin", "Left.drag", "Left.end"}},
    };
    for (const Case& c : cases) {
        Press({50, 50});
        Move(c.to);
        Release();
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

TEST_F(PointerEvents, APressAndAMoveInOneFrame_GoDownWhereThePointerWentDown)
{
    // A fast flick from Left onto Right between two frames: the press belongs to Left.
    input.PressPointer({50, 50});
    // Both events are queued before the one frame, which finds the pointer already 100 away from
    // its press. Looking up the target at the latest position would hand the down to Right.
    input.MovePointer({150, 50});
    engine.Frame();
    Release();
    EXPECT_EQ(Take(), (Calls{"Left.down", "Left.begin", "Left.drag", "Left.end"}));
}

TEST_F(PointerEvents, ReleasingOverAnotherReceiver_IsNoClick)
{
    ui.SetDragThreshold(1000); // so only the receivers differ
    Press({50, 50});
    Move({150, 50});
    Release();
    EXPECT_EQ(Take(), Calls{"Left.down"});
}

TEST_F(PointerEvents, DragEvents_BeginOnce_DragOnEveryMove_EndAtTheRelease)
{
    Press({50, 50});
    Move({55, 50});  // within the threshold: nothing yet
    Move({70, 50});  // beyond it: begin, and the move
    engine.Frame();  // still: no drag
    Move({90, 60});
    Release();
    EXPECT_EQ(Take(), (Calls{"Left.down", "Left.begin", "Left.drag", "Left.drag", "Left.end"}));

    // The indices follow the calls above: 0 is the down, 1 the begin, 2 and 3 the drags, 4 the
    // end.
    const std::vector<PointerEventData>& data = left->received;
    ASSERT_EQ(data.size(), 5u);
    ExpectNear(data[1].position, {70, 50}, "begin position");
    // Measured from {55, 50}, although that move raised no event; measured from the press it would
    // be {20, 0}.
    ExpectNear(data[2].delta, {15, 0}, "first drag's delta, since the frame before");
    ExpectNear(data[3].delta, {20, 10}, "second drag's delta");
    ExpectNear(data[4].pressPosition, {50, 50}, "end's press position");
    EXPECT_TRUE(data[4].dragging);
    EXPECT_EQ(data[4].pressObject.Get(), &left->Owner());
}

TEST_F(PointerEvents, EachEventGoesToTheFirstObjectUpThatHandlesIt_AllItsHandlers)
{
    // A label on the left target handles clicks only: clicks stop there, drags go on up.
    SceneObject& label = MakeTarget("Label", left->Owner(), {0, 0}, {50, 50})->Owner();
    label.AddComponent<ClickRecorder>("Label", &calls);
    label.AddComponent<ClickRecorder>("Label2", &calls);
    Tap({10, 10});
    EXPECT_EQ(Take(), (Calls{"Left.down", "Label.click", "Label2.click"}));

    // The pointer moves 30 and stays on the label throughout, so Left gets the drag because the
    // label has no handler for it, not because the pointer left the label.
    Press({10, 10});
    Move({40, 10});
    Release();
    EXPECT_EQ(Take(), (Calls{"Left.down", "Left.begin", "Left.drag", "Left.end"}));

    label.GetComponent<ClickRecorder>()->SetEnabled(false);
    label.GetComponents<ClickRecorder>()[1]->SetEnabled(false);
    Tap({10, 10});
    EXPECT_EQ(Take(), (Calls{"Left.down", "Left.click"})) << "disabled handlers are passed by";
}

TEST_F(PointerEvents, APressedTargetDestroyedBeforeTheRelease_GetsNothingMore)
{
    Press({50, 50});
    world.Destroy(&left->Owner());
    // The pointer is still held here. The move that follows is 30 from the press, enough for a
    // drag, so the silence comes from the lost target and not from the threshold.
    engine.Frame();
    Move({50, 80});
    Release();
    EXPECT_EQ(Take(), Calls{"Left.down"});
    Tap({150, 50});
    EXPECT_EQ(Take(), (Calls{"Right.down", "Right.click"})) << "the next press starts afresh";
}

} // namespace
} // namespace platform::testing
