/*
 * Builds tweens on a headless engine, steps it by whole frames of 1/60 s and compares the tweened
 * value, the callbacks made and the state of the handle with numbers worked out by hand. Most
 * tests share the TweenTest fixture, and the table-driven ones add a row struct whose name becomes
 * the test's name. Tweens reach locals of the test body through lambdas that capture by reference,
 * so those locals have to outlive the frames run on them. Durations are mostly chosen to be a
 * whole number of frames, which is why counts such as 30 and 60 stand for halves and ends. The
 * determinism test at the end builds engines of its own.
 */
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <vector>

#include "platform/tween/TweenFixture.h"

namespace platform::testing {
namespace {

// --- Value tweens ----------------------------------------------------------------------------

template <typename T>
struct ValueCase;
// Middle is the mean of Start and End, because the typed test eases linearly and looks after 30 of
// 60 frames: 2 to 4 gives 3. The numbers in these specialisations are exact in binary, which lets
// the test compare with EXPECT_EQ; keep that in mind when changing them.
template <>
struct ValueCase<float> {
    static float Start() { return 2.0f; }
    static float End() { return 4.0f; }
    static float Middle() { return 3.0f; }
};
template <>
struct ValueCase<glm::vec2> {
    static glm::vec2 Start() { return {0.0f, 2.0f}; }
    static glm::vec2 End() { return {4.0f, -2.0f}; }
    static glm::vec2 Middle() { return {2.0f, 0.0f}; }
};
// The y component starts and ends at 2, so this case also checks that a component with no change
// stays where it is.
template <>
struct ValueCase<glm::vec3> {
    static glm::vec3 Start() { return {1.0f, 2.0f, 3.0f}; }
    static glm::vec3 End() { return {3.0f, 2.0f, -1.0f}; }
    static glm::vec3 Middle() { return {2.0f, 2.0f, 1.0f}; }
};
// Three components hold still and alpha alone goes from 1 to 0, passing 0.5 at the middle.
template <>
struct ValueCase<glm::vec4> { // a colour fading out
    static glm::vec4 Start() { return {1.0f, 0.5f, 0.0f, 1.0f}; }
    static glm::vec4 End() { return {1.0f, 0.5f, 0.0f, 0.0f}; }
    static glm::vec4 Middle() { return {1.0f, 0.5f, 0.0f, 0.5f}; }
};

// The fixture is a template, so its base members depend on T and the test bodies have to reach
// them through this->.
template <typename T>
class ValueTween : public TweenTest {};
using ValueTypes = ::testing::Types<float, glm::vec2, glm::vec3, glm::vec4>;
TYPED_TEST_SUITE(ValueTween, ValueTypes);

// The middle and the end are both compared exactly. The handle still plays at frame 30 and is
// inactive by frame 60, so the tween must end on the frame that reaches its duration, not on the
// one after.
TYPED_TEST(ValueTween, RunsFromTheGetterToTheEndAndLandsExactly)
{
    using Case = ValueCase<TypeParam>;
    TypeParam value = Case::Start();
    Tween tween = this->tweens
                      .To(std::function<TypeParam()>([&] { return value; }),
                          std::function<void(TypeParam)>([&](TypeParam v) { value = v; }), Case::End(), 1.0f)
                      .SetEase(Ease::Linear);
    this->Frames(30);
    EXPECT_EQ(value, Case::Middle());
    EXPECT_TRUE(tween.IsPlaying());
    this->Frames(30);
    EXPECT_EQ(value, Case::End());
    EXPECT_FALSE(tween.IsActive());
}

// From 170 to -170 degrees the short way is 20 degrees across 180, so half way the angle is 180. A
// tween that took the long way would pass 0 there instead.
TEST_F(TweenTest, AQuaternionTweenTurnsTheShortWay)
{
    glm::quat value = Euler(0.0f, 0.0f, 170.0f);
    // The same end written the long way (-q): the tween must still take the 20 degree path.
    const glm::quat end = -Euler(0.0f, 0.0f, -170.0f);
    tweens.To([&] { return value; }, [&](glm::quat q) { value = q; }, end, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // atan2 may give +180 or -180 for this direction, depending on a rounding error in y, hence
    // the abs.
    EXPECT_NEAR(std::abs(AngleAboutZ(value)), 180.0f, 0.01f);
    Frames(30);
    // The tween may finish on q or -q, which are the same orientation, so the components are not
    // compared directly.
    EXPECT_TRUE(SameRotation(value, end));
}

// The getter is read at the first advance: half way from 4 to 10 is 7. A start read when the tween
// was made would give 5.
TEST_F(TweenTest, ReadsItsStartWhenItStartsNotWhenMade)
{
    float value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetEase(Ease::Linear);
    value = 4.0f; // changed after the tween was made, before its first advance
    Frames(30);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

// Out-quad is 1 - (1 - t)^2, so at t = 0.5 the value is 0.75, where a linear ease would give 0.5.
TEST_F(TweenTest, EasesOutQuadUnlessToldOtherwise)
{
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// The curve's output is the fraction of the change to apply, so its last key decides where the
// tween ends. At 0.5 s it gives 1 and the value is 8; at 1 s it gives 0 and the value is back at
// 0, not at the end passed in.
TEST_F(TweenTest, EasesByACurve)
{
    float value = 0.0f;
    // There and back again: the value ends where it began.
    const AnimationCurve curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    FloatTo(value, 8.0f, 1.0f).SetEase(curve);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 8.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

// The line is flat at 1, so a curve still in force would put the value at 1. Linear gives 15 / 60
// = 0.25, which shows that the later setting wins.
TEST_F(TweenTest, ANamedEaseAfterACurveReplacesIt)
{
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetEase(AnimationCurve::Line(0.0f, 1.0f, 1.0f, 1.0f)).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// The end passed in is added to the start: 5 + 2 = 7. The half-second tween is over after the 30
// frames.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart)
{
    float value = 5.0f;
    FloatTo(value, 2.0f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(value, 7.0f);
}

// With no duration there is no fraction to work out: one frame has to set the end value and call
// OnComplete once.
TEST_F(TweenTest, AZeroLengthTweenEndsAtItsFirstAdvance)
{
    float value = 0.0f;
    int completions = 0;
    FloatTo(value, 3.0f, 0.0f).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

// A refused tween comes back as an empty handle and leaves a message in the engine's captured log;
// it does not throw.
TEST_F(TweenTest, RefusesATweenWithoutASetter)
{
    const Tween tween = tweens.To([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
    EXPECT_TRUE(tween.IsEmpty());
    EXPECT_TRUE(engine.Captured().Contains("getter and a setter"));
}

// --- Kill versus complete --------------------------------------------------------------------

struct Ending {
    const char* name;
    // A plain function pointer is enough here, since the lambdas in the table capture nothing.
    void (*end)(Tween&);
    float value;     // after half of a 0 -> 10 linear tween
    int completions; // OnComplete calls
};

class EndingTween : public TweenTest, public ::testing::WithParamInterface<Ending> {};

// Each row ends the same half-played tween in its own way, then 60 more frames run, longer than
// the half second that was left, to show that nothing goes on moving the value or calling back.
TEST_P(EndingTween, EndsWhereItShouldAndCallsWhatItShould)
{
    float value = 0.0f;
    int completions = 0;
    int updates = 0;
    Tween tween = FloatTo(value, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnUpdate([&] {
        ++updates;
    });
    Frames(30);
    GetParam().end(tween);
    EXPECT_FLOAT_EQ(value, GetParam().value);
    EXPECT_EQ(completions, GetParam().completions);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Counted after the ending, so the test leaves open whether ending a tween makes an OnUpdate
    // call of its own; it does require that none follow.
    const int updatesAtEnd = updates;
    Frames(60);
    EXPECT_FLOAT_EQ(value, GetParam().value); // nothing moves it afterwards
    EXPECT_EQ(completions, GetParam().completions);
    EXPECT_EQ(updates, updatesAtEnd);
}

// A plain Kill leaves the value at 5 and makes no OnComplete call. Kill(true) and Complete both
// jump to 10 and call it once.
INSTANTIATE_TEST_SUITE_P(Tweens, EndingTween,
                         ::testing::Values(Ending{"Kill", [](Tween& t) { t.Kill(); }, 5.0f, 0},
                                           Ending{"KillComplete", [](Tween& t) { t.Kill(true); }, 10.0f, 1},
                                           Ending{"Complete", [](Tween& t) { t.Complete(); }, 10.0f, 1}),
                         RowName<Ending>);

// Ten frames are a sixth of a second, well inside the 2 s delay, so the tween has not started when
// it is completed. OnStart must still come, and before OnComplete, so that code which sets up in
// one and tidies up in the other sees both.
TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsAndEndsIt)
{
    float value = 1.0f;
    std::vector<std::string> calls;
    Tween tween = FloatTo(value, 10.0f, 1.0f)
                      .SetDelay(2.0f)
                      .From(0.0f)
                      .OnStart([&] { calls.push_back("start"); })
                      .OnComplete([&] { calls.push_back("complete"); });
    Frames(10);
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_THAT(calls, ::testing::ElementsAre("start", "complete"));
}

// A pause stops the advance with time but must not block an explicit Complete, which jumps to the
// end without another frame.
TEST_F(TweenTest, CompletingAPausedTweenWorks)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 10.0f, 1.0f);
    Frames(10);
    tween.Pause();
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

struct CompletedLoops {
    const char* name;
    // A count of -1 plays without end.
    int loops;
    LoopType type;
    float end; // the end state of a 0 -> 1 tween
};

class CompletingLoops : public TweenTest, public ::testing::WithParamInterface<CompletedLoops> {};

// Ten frames are still inside the first play, so Complete has to work out where the last play
// would end without running the ones between.
TEST_P(CompletingLoops, JumpsToTheEndOfTheLastPlay)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetLoops(GetParam().loops, GetParam().type);
    Frames(10);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, GetParam().end);
    EXPECT_FALSE(tween.IsActive());
}

// A yoyo with an even count ends at its start (2 plays: 0) and with an odd one at its end (3 or
// 100001 plays: 1). Incremental adds the change once per play, so 4 plays end at 4. An endless
// tween has no last play, so it ends the current one, at 1.
INSTANTIATE_TEST_SUITE_P(Tweens, CompletingLoops,
                         ::testing::Values(CompletedLoops{"YoyoTwice", 2, LoopType::Yoyo, 0.0f},
                                           CompletedLoops{"YoyoThrice", 3, LoopType::Yoyo, 1.0f},
                                           CompletedLoops{"RestartThrice", 3, LoopType::Restart, 1.0f},
                                           CompletedLoops{"IncrementalFourTimes", 4, LoopType::Incremental, 4.0f},
                                           CompletedLoops{"EndlessEndsItsCurrentPlay", -1, LoopType::Restart, 1.0f},
                                           CompletedLoops{"ManyPlays", 100001, LoopType::Yoyo, 1.0f}),
                         RowName<CompletedLoops>);

// --- Loops -----------------------------------------------------------------------------------

struct LoopSample {
    const char* name;
    int loops;
    LoopType type;
    int frames; // of a 1 s linear 0 -> 1 tween at 60 frames a second
    float value;
    bool active;
};

class Looping : public TweenTest, public ::testing::WithParamInterface<LoopSample> {};

// OnComplete belongs to the whole tween and not to a single play: it must not have been called
// while loops remain, and must have been called once when they are done.
TEST_P(Looping, PlaysAsItsLoopTypeSays)
{
    const LoopSample& s = GetParam();
    float value = 0.0f;
    int completions = 0;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(s.loops, s.type).OnComplete([&] {
        ++completions;
    });
    Frames(s.frames);
    EXPECT_FLOAT_EQ(value, s.value);
    EXPECT_EQ(tween.IsActive(), s.active);
    EXPECT_EQ(completions, s.active ? 0 : 1);
}

// The plays done are frames / 60. Yoyo at 75 frames is 1.25 plays, a quarter into the way back, so
// 0.75. Endless yoyo at 6090 is 101.5 plays and endless restart at 6030 is 100.5, both half way.
// Incremental at 90 is one whole change plus half, 1.5. A restart at a turn already shows the next
// play's start, 0, but after the last play it stays at 1. A loop count of 0 plays once.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Looping,
    ::testing::Values(LoopSample{"OnceForZero", 0, LoopType::Restart, 60, 1.0f, false},
                      LoopSample{"RestartMidSecondPlay", 2, LoopType::Restart, 90, 0.5f, true},
                      LoopSample{"RestartAtTheTurnStartsAgain", 2, LoopType::Restart, 60, 0.0f, true},
                      LoopSample{"RestartEndsOnItsEnd", 2, LoopType::Restart, 120, 1.0f, false},
                      LoopSample{"YoyoAtTheTurn", 2, LoopType::Yoyo, 60, 1.0f, true},
                      LoopSample{"YoyoOnTheWayBack", 2, LoopType::Yoyo, 75, 0.75f, true},
                      LoopSample{"YoyoEndsWhereItBegan", 2, LoopType::Yoyo, 120, 0.0f, false},
                      LoopSample{"IncrementalSecondPlay", 3, LoopType::Incremental, 90, 1.5f, true},
                      LoopSample{"IncrementalEndsThreeChangesOn", 3, LoopType::Incremental, 180, 3.0f, false},
                      LoopSample{"EndlessRestartKeepsGoing", -1, LoopType::Restart, 6030, 0.5f, true},
                      LoopSample{"EndlessYoyoKeepsGoing", -1, LoopType::Yoyo, 6090, 0.5f, true},
                      LoopSample{"EndlessIncrementalKeepsAdding", -1, LoopType::Incremental, 600, 10.0f, true}),
    RowName<LoopSample>);

// In-cubic is lopsided, so it tells a mirrored way back from one eased afresh: at frame 90 the
// mirror gives 0.125, as at frame 30, while a new in-cubic fall from 1 would give 0.875.
TEST_F(TweenTest, AYoyoWayBackMirrorsItsWayOut)
{
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 120; ++i) {
        engine.Frame();
        seen.push_back(value);
    }
    // seen[k] holds the value after frame k + 1, so seen[59] is the turn at frame 60, and the two
    // indices lie equally far before and after it.
    for (int i = 1; i < 60; ++i) EXPECT_NEAR(seen[59 - i], seen[59 + i], 1e-6f) << i;
}

// --- Delays ----------------------------------------------------------------------------------

TEST_F(TweenTest, ADelayHoldsTheStartAndItsStartValue)
{
    float value = 0.0f;
    int starts = 0;
    Tween tween = FloatTo(value, 1.0f, 0.5f).SetDelay(1.0f).From(5.0f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    // One frame short of the 1 s delay.
    Frames(59);
    EXPECT_EQ(value, 0.0f); // the From value waits for the start as well
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(tween.IsPlaying()); // waiting counts as playing
    // Frame 60 uses up the delay exactly. The tween starts with no time left over to play, so the
    // value is the From value itself, 5.
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(value, 5.0f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ADelayPlusDurationEndsOnItsFrame)
{
    // 0.3 s + 0.5 s at 60 frames a second is frame 48: integer ticks leave no rounding drift.
    float value = 0.0f;
    // Stays 0 if OnComplete is not called. The frame counter lives outside the loop so that the
    // callback can read it, and starts at 1 so that it equals the number of frames run.
    int completedAt = 0;
    int frame = 0;
    FloatTo(value, 1.0f, 0.5f).SetDelay(0.3f).OnComplete([&] { completedAt = frame; });
    for (frame = 1; frame <= 60; ++frame) engine.Frame();
    EXPECT_EQ(completedAt, 48);
}

// --- From ------------------------------------------------------------------------------------

TEST_F(TweenTest, FromPlaysFromTheEndValueToTheCurrentOne)
{
    float value = 2.0f;
    // From without a value swaps the ends: the tween plays from 10 to the 2 it finds at the start.
    // After one frame that is 10 - 8 / 60, about 9.87, and half way it is 6.
    FloatTo(value, 10.0f, 1.0f).SetEase(Ease::Linear).From();
    Frames(1);
    EXPECT_GT(value, 9.0f);
    Frames(29);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Frames(30);
    EXPECT_EQ(value, 2.0f);
}

// Three frames are 0.05 s, half of the duration, so the value is half way from 0 to 1. The 100 it
// held before plays no part.
TEST_F(TweenTest, FromAValueStartsThereWhateverTheCurrentValue)
{
    float value = 100.0f;
    FloatTo(value, 1.0f, 0.1f).From(0.0f).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// A late From must change nothing, so the next frame carries on to 31 / 60, and the captured log
// says that the call was ignored.
TEST_F(TweenTest, FromIsRefusedOnceTheTweenHasStarted)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    tween.From(100.0f);
    Frames(1);
    EXPECT_NEAR(value, 31.0f / 60.0f, 1e-6f);
    EXPECT_TRUE(engine.Captured().Contains("From was ignored"));
}

// --- Time scale ------------------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    float timeScale;
    bool independent;
    int framesToEnd; // of a 0.5 s tween; 0: never within 600 frames
};

class TimeScaling : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

// endedAt keeps its 0 when OnComplete is not called, which is what a row with framesToEnd 0
// expects.
TEST_P(TimeScaling, ScaledTweensFollowGameTimeIndependentOnesRealTime)
{
    engine.GetTime().SetTimeScale(GetParam().timeScale);
    float value = 0.0f;
    int endedAt = 0;
    int frame = 0;
    FloatTo(value, 1.0f, 0.5f).SetUpdate(UpdateType::Normal, GetParam().independent).OnComplete([&] {
        endedAt = frame;
    });
    for (frame = 1; frame <= 600; ++frame) engine.Frame();
    EXPECT_EQ(endedAt, GetParam().framesToEnd);
}

// At half speed a frame brings 1/120 s of game time, so 0.5 s takes 60 frames. Independent tweens
// take 30 at either scale, even with game time stopped.
INSTANTIATE_TEST_SUITE_P(Tweens, TimeScaling,
                         ::testing::Values(ScaleCase{"NormalSpeed", 1.0f, false, 30},
                                           ScaleCase{"HalfSpeed", 0.5f, false, 60},
                                           ScaleCase{"Stopped", 0.0f, false, 0},
                                           ScaleCase{"StoppedButIndependent", 0.0f, true, 30},
                                           ScaleCase{"HalfSpeedButIndependent", 0.5f, true, 30}),
                         RowName<ScaleCase>);

// SetUpdate with just a bool changes which clock the tween follows. Game time stands still here,
// so reaching the end in 30 frames takes real time.
TEST_F(TweenTest, IndependenceCanBeSetWithoutChangingThePhase)
{
    engine.GetTime().SetTimeScale(0.0f);
    float value = 0.0f;
    FloatTo(value, 1.0f, 0.5f).SetUpdate(UpdateType::Late).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

// --- Update phases ---------------------------------------------------------------------------

struct PhaseCase {
    const char* name;
    UpdateType type;
    bool movedBeforeUpdate;     // seen by Update of the first frame
    bool movedBeforeLateUpdate; // seen by LateUpdate of the first frame
    bool movedAfterFrame;
};

class Phases : public TweenTest, public ::testing::WithParamInterface<PhaseCase> {};

// The probe notes the value from inside Update and LateUpdate. A reading of 0 means the tween had
// not yet advanced by then; one out-quad frame already gives about 0.033, so any advance shows.
TEST_P(Phases, AdvanceInTheirOwnPhaseOnly)
{
    float value = 0.0f;
    PhaseProbe* probe = MakeObject()->AddComponent<PhaseProbe>();
    // Run before the hooks are set and the tween is made, so the frame measured below is an
    // ordinary one and also the tween's first.
    Frames(1); // the probe's first frame
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;
    probe->onUpdate = [&] { inUpdate = value; };
    probe->onLateUpdate = [&] { inLateUpdate = value; };
    FloatTo(value, 1.0f, 1.0f).SetUpdate(GetParam().type);
    Frames(1);
    EXPECT_EQ(inUpdate != 0.0f, GetParam().movedBeforeUpdate);
    EXPECT_EQ(inLateUpdate != 0.0f, GetParam().movedBeforeLateUpdate);
    EXPECT_EQ(value != 0.0f, GetParam().movedAfterFrame);
}

// The rows spell out the order within a frame: Fixed tweens, Update, Normal tweens, LateUpdate,
// Late tweens. Manual tweens have no place in it.
INSTANTIATE_TEST_SUITE_P(Tweens, Phases,
                         ::testing::Values(PhaseCase{"Fixed", UpdateType::Fixed, true, true, true},
                                           PhaseCase{"Normal", UpdateType::Normal, false, true, true},
                                           PhaseCase{"Late", UpdateType::Late, false, false, true},
                                           PhaseCase{"Manual", UpdateType::Manual, false, false, false}),
                         RowName<PhaseCase>);

// The second step brings 1 s when just 0.75 s is left; the surplus must not carry the value past
// 1, and the tween ends there.
TEST_F(TweenTest, ManualTweensMoveOnlyThroughManualUpdate)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Frames(120);
    EXPECT_EQ(value, 0.0f);
    tweens.ManualUpdate(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tweens.ManualUpdate(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// A tween left behind in a phase it was moved out of would advance more than once a frame and be
// past 0.5 after 30 frames.
TEST_F(TweenTest, ChangingPhaseBackAndForthAdvancesOncePerFrame)
{
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Late)
        .SetUpdate(UpdateType::Normal)
        .SetUpdate(UpdateType::Late)
        .SetUpdate(UpdateType::Normal);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// Fifteen frames of two steps are 30 steps of 1/60 s, half of the duration. Advancing once a frame
// by 1/60 s would leave the value at 0.25.
TEST_F(TweenTest, FixedTweensAdvancePerFixedStep)
{
    engine.GetTime().SetTimeScale(2.0f); // two fixed steps a frame
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// --- Pause and play --------------------------------------------------------------------------

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOnFromThere)
{
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Longer than the whole tween, so time that leaked through the pause would finish it.
    Frames(100);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.TogglePause();
    EXPECT_TRUE(tween.IsPlaying());
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // This second toggle pauses again, at 0.5; the five frames that follow must not count, and
    // Play then needs 30 more to reach the end.
    tween.TogglePause();
    Frames(5);
    tween.Play();
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

// --- Handles ---------------------------------------------------------------------------------

TEST_F(TweenTest, HandlesGoStaleWhenTheirTweenEndsAndNeverReachItsSuccessor)
{
    float first = 0.0f;
    float second = 0.0f;
    Tween tween = FloatTo(first, 1.0f, 1.0f);
    const Tween copy = tween;
    tween.Kill();
    EXPECT_FALSE(copy.IsActive());
    Frames(1);
    // The freed slot is taken by the next tween; the old handles must not touch it.
    Tween next = FloatTo(second, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween stale = copy;
    // Had these calls reached the new tween, it would loop without end, ease in by a square (0.25
    // at half way instead of 0.5) and then be killed. The checks below would see it.
    stale.SetLoops(-1).SetEase(Ease::InQuad).Kill();
    stale.Pause();
    EXPECT_FALSE(stale.IsActive());
    EXPECT_TRUE(next.IsActive());
    Frames(30);
    EXPECT_FLOAT_EQ(second, 0.5f);
    EXPECT_FALSE(next == stale);
}

// A default handle takes the same calls as a live one, so callers need no check of their own. The
// callbacks fail the test if they run, and the sequence built on an empty handle must not create a
// tween either.
TEST_F(TweenTest, AnEmptyHandleReadsFalseAndDoesNothing)
{
    Tween empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(empty.IsComplete());
    EXPECT_EQ(empty.Duration(), 0.0f);
    empty.SetEase(Ease::Linear).SetLoops(3).SetDelay(1.0f).OnComplete([] { FAIL(); });
    empty.Pause();
    empty.Kill(true);
    empty.Complete();
    Sequence sequence;
    sequence.Append(empty).AppendInterval(1.0f).AppendCallback([] { FAIL(); });
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A component's fields are copied by Instantiate. A handle copied as it is would let the new
// object pause or kill the original's tween, so it comes out empty while the original keeps its
// own.
TEST_F(TweenTest, AHandleCopiedByAnInstantiateComesOutEmpty)
{
    float value = 0.0f;
    SceneObject* original = MakeObject("original");
    PhaseProbe* probe = original->AddComponent<PhaseProbe>();
    probe->tween = FloatTo(value, 1.0f, 1.0f);
    SceneObject* copy = world.Instantiate(*original);
    const PhaseProbe* copied = copy->GetComponent<PhaseProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->tween.IsEmpty());
    EXPECT_TRUE(probe->tween.IsActive());
    const Tween plainCopy = probe->tween; // outside an instantiate a copy is a copy
    EXPECT_EQ(plainCopy, probe->tween);
}

// The 0.4 s tween is over after 24 frames, which leaves one to count. KillAll returns how many it
// ended.
TEST_F(TweenTest, ReportsDurationAndCount)
{
    float value = 0.0f;
    const Tween a = FloatTo(value, 1.0f, 0.4f);
    const Tween b = FloatTo(value, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(a.Duration(), 0.4f);
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    Frames(24);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(b.IsActive());
}

// --- Callbacks -------------------------------------------------------------------------------

TEST_F(TweenTest, CallbacksComeInOrder)
{
    float value = 0.0f;
    std::vector<std::string> calls;
    // Two frames long: the first calls start and update, the second update and complete.
    // IsComplete already reads true in that last OnUpdate, and the third frame adds no call.
    Tween tween = FloatTo(value, 1.0f, 2.0f / 60.0f)
                      .OnStart([&] { calls.push_back("start"); })
                      .OnUpdate([&] { calls.push_back(tween.IsComplete() ? "update at end" : "update"); })
                      .OnComplete([&] { calls.push_back(tween.IsComplete() ? "complete" : "complete?"); });
    Frames(3);
    EXPECT_THAT(calls, ::testing::ElementsAre("start", "update", "update at end", "complete"));
}

TEST_F(TweenTest, ATweenCanKillItselfInItsOwnUpdate)
{
    float value = 0.0f;
    int updates = 0;
    int completions = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference; by
    // the time the callback runs, it holds the tween.
    Tween tween;
    tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnUpdate([&] {
        if (++updates == 10) tween.Kill();
    });
    Frames(60);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 0);
    // The value was set before the tenth OnUpdate killed the tween, so it stays at ten frames'
    // worth.
    EXPECT_FLOAT_EQ(value, 10.0f / 60.0f);
}

// The first OnUpdate completes the tween, which calls OnComplete while that update is still
// running. Completing or killing again from there must do nothing, or the calls would recurse and
// count more than one completion.
TEST_F(TweenTest, ATweenCanCompleteOrKillItselfInItsOwnCallbacks)
{
    float value = 0.0f;
    int completions = 0;
    Tween tween;
    tween = FloatTo(value, 1.0f, 1.0f)
                .OnUpdate([&] { tween.Complete(); })
                .OnComplete([&] {
                    ++completions;
                    tween.Complete(); // already completing: nothing more
                    tween.Kill(true);
                });
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// The assignment replaces the function being executed, so the running one has to stay alive until
// it returns. The new one is first called on the following frame, hence 1, 2, 2.
TEST_F(TweenTest, ACallbackCanReplaceItselfWhileItRuns)
{
    float value = 0.0f;
    std::vector<int> calls;
    Tween tween;
    tween = FloatTo(value, 1.0f, 1.0f).OnUpdate([&] {
        calls.push_back(1);
        tween.OnUpdate([&] { calls.push_back(2); });
    });
    Frames(3);
    EXPECT_THAT(calls, ::testing::ElementsAre(1, 2, 2));
}

// The first tween ends at frame 30 and makes the second during that same pass. The second must not
// advance yet: it is still at 0 after the frame and at 0.5 after 15 more.
TEST_F(TweenTest, TweensStartedFromCallbacksPlayFromTheNextPass)
{
    float first = 0.0f;
    float second = 0.0f;
    Tween chained;
    FloatTo(first, 1.0f, 0.5f).OnComplete([&] { chained = FloatTo(second, 1.0f, 0.5f).SetEase(Ease::Linear); });
    Frames(30);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    EXPECT_TRUE(chained.IsPlaying());
    Frames(15);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

// If the storage moves, a reference held to the running tween would dangle; its value and its 30
// updates show that it carried on. The new tweens last 15 frames and are therefore done as well by
// frame 30.
TEST_F(TweenTest, ManyTweensMadeInsideACallbackLeaveTheRunningOneIntact)
{
    // Enough new tweens to grow the storage while the callback that makes them runs.
    std::vector<float> values(5000, 0.0f);
    float value = 0.0f;
    int updates = 0;
    FloatTo(value, 1.0f, 0.5f).OnUpdate([&] {
        if (++updates == 1) {
            for (float& v : values) FloatTo(v, 1.0f, 0.25f);
        }
    });
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(updates, 30);
    for (float v : values) ASSERT_EQ(v, 1.0f);
}

// The killing tween is made first and advances first, so the other is gone before its turn.
// KillAll also ends the tween whose callback is running, after its value was set, which is why a
// has moved.
TEST_F(TweenTest, ACallbackCanKillOtherTweensAndEveryTween)
{
    float a = 0.0f;
    float b = 0.0f;
    Tween other;
    FloatTo(a, 1.0f, 1.0f).OnUpdate([&] {
        other.Kill();
        tweens.KillAll();
    });
    other = FloatTo(b, 1.0f, 1.0f);
    Frames(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f); // killed before its first advance
}

// The exception must not leave the frame: the failing tween is ended, its message lands in the
// captured log, and the tween made after it plays to its end.
TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsTween)
{
    float a = 0.0f;
    float b = 0.0f;
    const Tween failing = FloatTo(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("broken feeder"); });
    const Tween fine = FloatTo(b, 1.0f, 0.5f);
    Frames(30);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(fine.IsActive());
    EXPECT_TRUE(engine.Captured().Contains("broken feeder"));
}

// Settings changed while a float tween plays must reach it on its very next advance.
TEST_F(TweenTest, SettingsChangedMidPlayTakeEffectAtOnce)
{
    float value = 0.0f;
    int updates = 0;
    SceneObject* owner = MakeObject("owner");
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    tween.OnUpdate([&] { ++updates; });
    Frames(1);
    EXPECT_EQ(updates, 1);
    tween.SetEase(AnimationCurve::Line(0.0f, 1.0f, 1.0f, 1.0f)); // a flat curve: the value sticks at 1
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    // Frame 18 still advances, because the destruction is carried out at the end of it: back on
    // the linear ease the value is 18 / 60. Frame 19 must not move it. The count stays at 2, from
    // frames 16 and 17, as the callback was cleared.
    tween.SetEase(Ease::Linear).OnUpdate(nullptr).SetTarget(owner);
    world.Destroy(owner);
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 18.0f / 60.0f);
    EXPECT_EQ(updates, 2);
}

// --- Targets ---------------------------------------------------------------------------------

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget)
{
    float value = 0.0f;
    int completions = 0;
    SceneObject* owner = MakeObject("owner");
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetTarget(owner).OnComplete([&] { ++completions; });
    Frames(20);
    world.Destroy(owner);
    Frames(1); // the destruction is carried out at the end of this frame
    EXPECT_FALSE(tween.IsActive());
    // Read after the frame that ended the tween, since the value may still have moved during that
    // frame.
    const float last = value;
    Frames(60);
    EXPECT_EQ(value, last);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Float tweens with a target advance in short mid-play; each still checks its target first,
// whichever way it has one, and ends before its setter would reach a destroyed object.
TEST_F(TweenTest, AFloatTweenMidPlayEndsWhenItsTargetOrObjectIsDestroyed)
{
    struct Case {
        const char* what;
        bool destroyTheMovedObject; // else the other target
        bool otherTarget;
    };
    const Case cases[] = {
        {"value with a target, target destroyed", false, true},
        {"MoveX, its object destroyed", true, false},
        {"MoveX with another target, the object destroyed", true, true},
        {"MoveX with another target, the target destroyed", false, true},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        SceneObject* moved = MakeObject("moved");
        SceneObject* owner = MakeObject("owner");
        // The kind of tween comes from the row's text, so rewording a row can change what it
        // tests.
        const bool moveX = std::string_view(c.what).starts_with("MoveX");
        // Neither kind could end by itself here: the value tween loops without end, and 31 frames
        // are about half of the 1 s MoveX. An inactive handle is thus the work of the destruction.
        Tween tween = moveX ? tweens.MoveX(*moved, 5.0f, 1.0f)
                            : FloatTo(value, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
        if (c.otherTarget) tween.SetTarget(owner);
        Frames(20);
        ASSERT_TRUE(tween.IsPlaying()) << c.what;
        world.Destroy(c.destroyTheMovedObject ? moved : owner);
        Frames(1);
        EXPECT_FALSE(tween.IsActive()) << c.what;
        const float last = value;
        Frames(10); // under ASan, a setter reaching the dead object fails here
        EXPECT_EQ(value, last) << c.what;
        // Clears away the survivor, so that the next row starts with no objects or tweens of this
        // one.
        if (SceneObject* alive = c.destroyTheMovedObject ? owner : moved) world.Destroy(alive);
        Frames(1);
        EXPECT_EQ(tweens.ActiveCount(), 0u) << c.what;
    }
}

// Killing with completion puts both values at 1 at once, without a frame, and returns how many
// tweens it ended. A second call finds none left, and the other object's tween is untouched.
TEST_F(TweenTest, KillsEveryTweenOfAnObject)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    SceneObject* first = MakeObject("first");
    SceneObject* second = MakeObject("second");
    FloatTo(a, 1.0f, 1.0f).SetTarget(first);
    FloatTo(b, 1.0f, 1.0f).SetTarget(first);
    const Tween kept = FloatTo(c, 1.0f, 1.0f).SetTarget(second);
    EXPECT_EQ(tweens.Kill(*first, true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.Kill(*first), 0);
}

// --- Determinism -----------------------------------------------------------------------------

std::vector<float> RunScript()
{
    // An engine of its own for each run, so nothing carries over from one to the next.
    Engine engine{EngineSettings{}};
    Tweens& tweens = engine.GetTweens();
    float a = 0.0f;
    float b = 1.0f;
    glm::vec3 c{0.0f};
    tweens.To([&] { return a; }, [&](float v) { a = v; }, 3.0f, 0.7f)
        .SetEase(Ease::OutElastic)
        .SetLoops(-1, LoopType::Yoyo);
    tweens.To([&] { return b; }, [&](float v) { b = v; }, -2.0f, 0.45f).SetEase(Ease::InOutBounce).SetDelay(0.1f);
    tweens.To([&] { return c; }, [&](glm::vec3 v) { c = v; }, glm::vec3(1.0f, 2.0f, 3.0f), 1.3f)
        .SetEase(Ease::InOutBack)
        .SetLoops(3, LoopType::Incremental);
    // Five seconds of frames cover the delayed tween (0.55 s), all three incremental plays (3.9 s)
    // and several turns of the endless yoyo.
    std::vector<float> seen;
    for (int i = 0; i < 300; ++i) {
        engine.Frame();
        seen.insert(seen.end(), {a, b, c.x, c.y, c.z});
    }
    return seen;
}

// The vectors are compared element by element without a tolerance, so a difference in rounding on
// a single frame fails the test.
TEST(TweenDeterminism, TheSameScriptGivesTheSameValuesBitForBit)
{
    const std::vector<float> first = RunScript();
    const std::vector<float> second = RunScript();
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace platform::testing
