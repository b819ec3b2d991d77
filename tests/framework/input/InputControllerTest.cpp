// The input controller: the multi-touch switch it applies, and the press record it keeps and
// passes with its touched, held and released events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/input/InputController.h"

namespace Tovrin::testing {
namespace {

TEST(InputControllerCreation, AppliesAndLogsTheMultiTouchSetting)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        platform::Engine engine{platform::EngineSettings{}};
        auto settings = std::make_shared<TovrinSettings>();
        settings->input.multitouchEnabled = enabled;
        engine.GetResources().Add(TovrinSettings::ResourcesPath(), settings);
        // Starts from the opposite value, so the check below can pass only if the controller
        // applied the setting.
        engine.GetInput().SetMultiTouchEnabled(!enabled);

        // The first access creates the controller, which applies the setting right then; the
        // settings must already be in the resources.
        InputController::Instance();

        EXPECT_EQ(engine.GetInput().MultiTouchEnabled(), enabled);
        const std::string line = std::string("Tovrin -> InputController -> multiTouchEnabled = '") + (enabled ? "True" : "False") + "'";
        size_t count = 0;
        // Expects the line exactly once, at Info level and with its whole text equal.
        for (const platform::LogEntry& e : engine.Captured().Entries()) {
            if (e.level == platform::LogLevel::Info && e.text == line) ++count;
        }
        EXPECT_EQ(count, 1u);
    }
}

enum class Kind { Touched, Held, Released };

// Keeps the record as it was passed with the event. Its drag values and previous position stay
// fixed, but Position and the durations are worked out when asked for and can change later.
struct Seen {
    Kind kind;
    MouseData data;
};

class InputControllerTest : public ::testing::Test {
protected:
    // All three handlers append to one list, so the order across different events can be checked
    // as well as the order within one.
    InputControllerTest()
    {
        controller->OnMouseTouchedEvent().Add([this](MouseData d) { seen.push_back({Kind::Touched, d}); });
        controller->OnMouseHoldEvent().Add([this](MouseData d) { seen.push_back({Kind::Held, d}); });
        controller->OnMouseReleasedEvent().Add([this](MouseData d) { seen.push_back({Kind::Released, d}); });
        engine.Frame(); // the controller's first frame
    }

    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const Seen& s : seen) kinds.push_back(s.kind);
        return kinds;
    }
    static void ExpectNoDrag(const MouseData& data)
    {
        EXPECT_EQ(data.FrameDragDelta(), glm::vec2(0.0f));
        EXPECT_EQ(data.SummaryDragDelta(), glm::vec2(0.0f));
        EXPECT_EQ(data.SummaryDragDistance(), 0.0f);
    }

    std::vector<Seen> seen; // before the engine
    platform::Engine engine{platform::EngineSettings{}};
    // Declared after the engine because both initialisers use it: the input is taken from it, and
    // Instance() creates the controller in it. The constructor body subscribes once all members
    // are ready.
    platform::Input& input = engine.GetInput();
    IInputController* controller = InputController::Instance();
};

// One frame handles the press and the release together. Touched and held still carry the record
// from before the press position was taken, so they are not touching. Released carries the updated
// one, with the position 30, 40 and no drag, as there was no earlier position to measure from.
TEST_F(InputControllerTest, Tap_DownAndUpInOneFrame_TouchedThenHeldNotTouchingThenReleasedTouchingWithoutDrag)
{
    input.PressPointer({30.0f, 40.0f});
    input.ReleasePointer();
    engine.Frame();

    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Touched, Kind::Held, Kind::Released}));
    EXPECT_FALSE(seen[0].data.IsTouching());
    ExpectNoDrag(seen[0].data);
    EXPECT_FALSE(seen[1].data.IsTouching());
    EXPECT_TRUE(seen[2].data.IsTouching());
    ExpectNoDrag(seen[2].data);
    EXPECT_EQ(seen[2].data.PrevMousePos(), glm::vec2(30.0f, 40.0f));

    const MouseData idle = controller->GetMouseData();
    EXPECT_FALSE(idle.IsTouching()) << "reset after the release";
    EXPECT_FALSE(idle.PrevMousePos().has_value());
    engine.Frame();
    EXPECT_EQ(seen.size(), 3u) << "no events while idle";
}

// The first frame raises touched and held, and the next two raise held once each, which makes four
// events. The hold at index 1 still carries the untouched record, so touching is expected from
// index 2 on.
TEST_F(InputControllerTest, PressHeldStill_HoldEventsHaveNoFrameDrag_FirstOneNotTouching)
{
    input.PressPointer({5.0f, 5.0f});
    for (int i = 0; i < 3; ++i) engine.Frame();

    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Touched, Kind::Held, Kind::Held, Kind::Held}));
    EXPECT_FALSE(seen[1].data.IsTouching());
    for (size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].data.FrameDragDelta(), glm::vec2(0.0f));
        if (i > 1) {
            EXPECT_TRUE(seen[i].data.IsTouching());
        }
    }
    EXPECT_TRUE(controller->GetMouseData().IsTouching());
}

// The two moves are +10 and -10 along x. The summary delta adds them as vectors and gives 0, while
// the distance adds their lengths, 10 + 10 = 20. The release happens where the pointer already is
// and adds nothing.
TEST_F(InputControllerTest, Drag10RightThen10Left_SummaryDeltaZero_SummaryDistance20)
{
    input.PressPointer({100.0f, 50.0f});
    engine.Frame(); // records the start only
    input.MovePointer({110.0f, 50.0f});
    engine.Frame();
    const MouseData right = controller->GetMouseData();
    input.MovePointer({100.0f, 50.0f});
    engine.Frame();
    const MouseData back = controller->GetMouseData();
    input.ReleasePointer();
    engine.Frame();

    EXPECT_EQ(right.FrameDragDelta(), glm::vec2(10.0f, 0.0f));
    EXPECT_EQ(back.FrameDragDelta(), glm::vec2(-10.0f, 0.0f));
    EXPECT_EQ(back.PrevMousePos(), glm::vec2(100.0f, 50.0f));
    ASSERT_EQ(seen.back().kind, Kind::Released);
    EXPECT_EQ(seen.back().data.SummaryDragDelta(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(seen.back().data.SummaryDragDistance(), 20.0f);
}

TEST_F(InputControllerTest, Position_IsReadLiveFromThePointer_NotFromTheRecord)
{
    input.PressPointer({1.0f, 2.0f});
    engine.Frame();
    const MouseData record = controller->GetMouseData();
    input.MovePointer({7.0f, 9.0f});
    engine.Frame();
    // The record was copied before the move, yet its position is the new one, while the previous
    // position stays at what was recorded.
    EXPECT_EQ(record.Position(), glm::vec2(7.0f, 9.0f));
    EXPECT_EQ(record.PrevMousePos(), glm::vec2(1.0f, 2.0f));
}

TEST_F(InputControllerTest, Durations_WhileGameTimeIsPaused_ScaledStopsUnscaledGrows)
{
    engine.Frame();
    input.PressPointer({0.0f, 0.0f});
    engine.Frame();
    const MouseData press = controller->GetMouseData();
    EXPECT_FLOAT_EQ(press.TouchTimeScaled(), static_cast<float>(engine.GetTime().GameTime())) << "the clock starts at the press";
    EXPECT_FLOAT_EQ(press.TouchTimeUnscaled(), static_cast<float>(engine.GetTime().RealTime()));
    // One frame at normal speed gets both durations above their start, so the equality checked
    // later means the clock stopped and not that it never ran.
    engine.Frame();
    const float scaledBefore = press.TouchDurationScaled();
    const float unscaledBefore = press.TouchDurationUnscaled();
    EXPECT_GT(scaledBefore, 0.0f);

    // A time scale of zero freezes game time while real time goes on, so over the ten frames just
    // the unscaled duration grows.
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.Frame();

    // Asked of the old copy: the durations are measured from its start times to the current
    // clocks, so no newer record is needed.
    EXPECT_FLOAT_EQ(press.TouchDurationScaled(), scaledBefore);
    EXPECT_GT(press.TouchDurationUnscaled(), unscaledBefore);
    EXPECT_FLOAT_EQ(controller->GetMouseData().TouchDurationScaled(), scaledBefore) << "the record keeps its start";
}

TEST(MouseDataTest, Default_NotTouchingWithTheGivenTimes_NextRecordAccumulatesFromThePreviousPosition)
{
    const MouseData start = MouseData::GetDefault(1.5f, 2.5f);
    EXPECT_FALSE(start.IsTouching());
    EXPECT_EQ(start.TouchTimeScaled(), 1.5f);
    EXPECT_EQ(start.TouchTimeUnscaled(), 2.5f);
    EXPECT_FALSE(start.PrevMousePos().has_value());

    const MouseData first(start, {3.0f, 4.0f});
    EXPECT_TRUE(first.IsTouching());
    EXPECT_EQ(first.FrameDragDelta(), glm::vec2(0.0f)) << "no previous position: no drag";
    // From 3, 4 to 6, 8 the drag is 3, 4 with length 5. The next step, to 6, 4, is 0, -4 with
    // length 4. That makes a summary delta of 3, 0 and a distance of 5 + 4 = 9, while the start
    // times 1.5 and 2.5 pass unchanged from record to record.
    const MouseData second(first, {6.0f, 8.0f});
    const MouseData third(second, {6.0f, 4.0f});
    EXPECT_EQ(third.FrameDragDelta(), glm::vec2(0.0f, -4.0f));
    EXPECT_EQ(third.SummaryDragDelta(), glm::vec2(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(third.SummaryDragDistance(), 9.0f);
    EXPECT_EQ(third.TouchTimeScaled(), 1.5f);
    EXPECT_EQ(third.TouchTimeUnscaled(), 2.5f);
}

} // namespace
} // namespace Tovrin::testing
