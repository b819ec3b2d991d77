/*
 * Plays tween sequences frame by frame and checks when their elements and callbacks run, what
 * values they reach and who may control them. A test builds its sequence first, because playing
 * starts with the next engine frame and closes it to further elements. Frames then steps the
 * engine and counts, and Mark supplies callbacks that note their label with the current frame, so
 * one list comparison covers both order and timing. A frame is 1/60 s, which makes 0.5 s thirty
 * frames.
 */
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "platform/tween/TweenFixture.h"

namespace platform::testing {
namespace {

// Records "what@frame" as things happen.
class SequenceTest : public TweenTest {
protected:
    // Counts up before the engine runs, so a callback fired within the first frame is noted as @1
    // and not @0.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame;
            engine.Frame();
        }
    }
    // The label is copied into the callback, but the frame number is read when it fires. The
    // callback points back to the fixture and must not be called after it is gone.
    std::function<void()> Mark(std::string what)
    {
        return [this, what] { marks.push_back(what + "@" + std::to_string(frame)); };
    }
    // Linear ease lets the tests work out a value from the frame count alone. The float is written
    // during later frames, so it must outlive the tween.
    Tween Linear(float& value, float end, float seconds) { return FloatTo(value, end, seconds).SetEase(Ease::Linear); }

    int frame = 0;
    std::vector<std::string> marks;
};

// --- Placing elements ------------------------------------------------------------------------

TEST_F(SequenceTest, AppendPlaysOneAfterAnotherEachFromWhereTheLastLeftOff)
{
    // The grow-and-shrink punch: the shrink starts from what the grow reached.
    SceneObject* button = MakeObject();
    Sequence punch = tweens.NewSequence();
    // Each element reads its start value when its turn comes, not when it is created. Otherwise
    // the second one, created while the scale is 1, would run from 1 to 1 and the button would
    // jump back at once.
    punch.Append(tweens.Scale(*button, 1.1f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.Scale(*button, 1.0f, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(punch.Duration(), 1.0f);
    Frames(15);
    // Fifteen of thirty frames from 1 to 1.1 give 1.05. The shrink passes the same value at frame
    // 45.
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.05f);
    Frames(15);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.1f);
    Frames(15);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.05f);
    Frames(15);
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(SequenceTest, InsertStartsElementsAtTheirTimes)
{
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // Inserted in reverse order on purpose: the time decides when an element starts, not the order
    // of the calls. The duration is the latest end, 0.5 + 0.25 = 0.75.
    sequence.Insert(0.5f, Linear(a, 1.0f, 0.25f).OnStart(Mark("a start")).OnComplete(Mark("a end")))
        .Insert(0.0f, Linear(b, 1.0f, 0.25f).OnStart(Mark("b start")).OnComplete(Mark("b end")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    // One frame short of 0.5 s, so a must be untouched.
    Frames(29);
    EXPECT_EQ(a, 0.0f);
    Frames(16);
    EXPECT_THAT(marks, ::testing::ElementsAre("b start@1", "b end@15", "a start@30", "a end@45"));
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, JoinStartsWithTheElementPlacedLast)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // b shares a's start at 0 and ends at frame 15. The next Append goes after the longer of the
    // two, so c starts at 30 and not when b is done.
    tweens.NewSequence()
        .Append(Linear(a, 1.0f, 0.5f))
        .Join(Linear(b, 1.0f, 0.25f).OnComplete(Mark("b end")))
        .Append(Linear(c, 1.0f, 0.5f).OnStart(Mark("c start")));
    Frames(30);
    EXPECT_THAT(marks, ::testing::ElementsAre("b end@15", "c start@30"));
}

TEST_F(SequenceTest, CallbacksFireAtTheirTimesAndTheSequenceCompletesAfterTheLast)
{
    Sequence sequence = tweens.NewSequence();
    // AppendCallback takes the end of the timeline as it is at that moment: 0.5 after the first
    // interval and 1.0 after the second. Inserting at earlier times does not move that end.
    sequence.AppendInterval(0.5f)
        .AppendCallback(Mark("half"))
        .InsertCallback(0.0f, Mark("start"))
        .InsertCallback(0.25f, Mark("quarter"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("end"))
        .OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // Ten frames more than needed, to show that nothing fires twice. The last callback and the
    // completion fall in the same frame, in that order.
    Frames(70);
    EXPECT_THAT(marks, ::testing::ElementsAre("start@1", "quarter@15", "half@30", "end@60", "complete@60"));
}

TEST_F(SequenceTest, AnElementKeepsItsDelayLoopsAndEaseInsideItsSlot)
{
    float value = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // The slot is the delay plus both loops: 0.25 + 2 * 0.25 = 0.75. The value waits until frame
    // 15, reaches 1 at 30 and is back at 0 at 45, when the callback after it fires.
    sequence.Append(Linear(value, 1.0f, 0.25f).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo))
        .AppendCallback(Mark("after"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    Frames(15);
    EXPECT_EQ(value, 1.0f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_THAT(marks, ::testing::ElementsAre("after@45"));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesAtItsFirstAdvance)
{
    // With no length there is nothing to wait for, but completion still comes from a frame and not
    // from building the sequence. The second frame shows that it comes once.
    tweens.NewSequence().OnComplete(Mark("complete"));
    Frames(2);
    EXPECT_THAT(marks, ::testing::ElementsAre("complete@1"));
}

TEST_F(SequenceTest, ASequenceInASequencePlaysInItsSlot)
{
    float a = 0.0f;
    float b = 0.0f;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(b, 1.0f, 0.25f)).AppendCallback(Mark("inner end"));
    Sequence outer = tweens.NewSequence();
    // inner lasts 0.25 s and takes the slot from 0.25 to 0.5. Both end callbacks are due at 0.5,
    // and the inner one goes first.
    outer.Append(Linear(a, 1.0f, 0.25f)).Append(inner).AppendCallback(Mark("outer end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Frames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Frames(15);
    EXPECT_EQ(b, 1.0f);
    EXPECT_THAT(marks, ::testing::ElementsAre("inner end@30", "outer end@30"));
}

// --- Who controls the elements ---------------------------------------------------------------

TEST_F(SequenceTest, ElementsAreDrivenOnlyByTheirSequence)
{
    float value = 0.0f;
    Tween element = Linear(value, 1.0f, 1.0f);
    Sequence sequence = tweens.NewSequence();
    sequence.Append(element);
    // These three calls are refused with a log message, since an element with a pause or a clock
    // of its own would fall out of step with the timeline.
    element.Pause();
    element.Kill();
    element.SetUpdate(UpdateType::Manual);
    EXPECT_TRUE(engine.Captured().Contains("controlled through its sequence"));
    Frames(30);
    EXPECT_TRUE(element.IsActive());
    // If the tween system also advanced the element by itself, the value would already be 1 after
    // 30 frames.
    EXPECT_FLOAT_EQ(value, 0.5f); // advanced once per frame, by the sequence alone
    sequence.Pause();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, RefusesElementsOnceItPlaysAndTweensThatHavePlayed)
{
    float a = 0.0f;
    float b = 0.0f;
    // Left outside any sequence, so the single frame below starts it and makes it unfit to be
    // placed in one.
    Tween played = Linear(b, 1.0f, 1.0f);
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(a, 1.0f, 0.5f));
    Frames(1);
    // The sequence has played a frame by now. Neither the tween nor the interval is taken, and the
    // duration stays at 0.5.
    sequence.Append(Linear(a, 5.0f, 0.5f)).AppendInterval(3.0f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Sequence other = tweens.NewSequence();
    other.Append(played);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(engine.Captured().Contains("has started"));
}

TEST_F(SequenceTest, RefusesToHoldItselfOrAnotherSequencesElement)
{
    float value = 0.0f;
    Sequence outer = tweens.NewSequence();
    Sequence inner = tweens.NewSequence();
    const Tween element = Linear(value, 1.0f, 1.0f);
    inner.Append(element);
    outer.Append(inner);
    // Each of these three calls is refused with its own message and adds no time. Both durations
    // therefore remain at the 1 s of the single element.
    outer.Append(outer);
    outer.Append(element); // already in inner
    inner.AppendInterval(1.0f); // inner's slot in outer is fixed
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(inner.Duration(), 1.0f);
    EXPECT_TRUE(engine.Captured().Contains("cannot hold itself"));
    EXPECT_TRUE(engine.Captured().Contains("in a sequence already"));
    EXPECT_TRUE(engine.Captured().Contains("placed in another"));
}

TEST_F(SequenceTest, AnEndlessElementPlaysOnce)
{
    float value = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // A length without end would leave no place for whatever follows, so the element counts as one
    // play of 0.5 s. One Yoyo play only goes forward and ends at 1.
    sequence.Append(Linear(value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// --- Kill and complete -----------------------------------------------------------------------

TEST_F(SequenceTest, KillStopsEveryElementWhereItIs)
{
    float a = 0.0f;
    float b = 0.0f;
    Tween first = Linear(a, 1.0f, 0.5f);
    Sequence sequence = tweens.NewSequence();
    sequence.Append(first).Append(Linear(b, 1.0f, 0.5f)).AppendCallback(Mark("end")).OnComplete(Mark("complete"));
    Frames(15);
    // Killing also ends the elements and leaves the values as they are: a stops half way and b
    // never starts. Neither the timeline callback nor OnComplete fires, even though 60 more frames
    // pass.
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    Frames(60);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SequenceTest, CompleteJumpsEveryElementToItsEndAndFiresWhatIsLeft)
{
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.InsertCallback(0.0f, Mark("start"))
        .Append(Linear(a, 1.0f, 0.5f))
        .AppendCallback(Mark("half"))
        .Append(Linear(b, 2.0f, 0.5f).OnComplete(Mark("b end")))
        .AppendCallback(Mark("end"))
        .OnComplete(Mark("complete"));
    Frames(15);
    // The rest of the timeline is run through in order within this call, outside any frame, so the
    // new marks carry the current frame 15. The start callback has fired already and is not
    // repeated.
    sequence.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_THAT(marks, ::testing::ElementsAre("start@1", "half@15", "b end@15", "end@15", "complete@15"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CompletingAPunchMidwayLeavesItAtRest)
{
    SceneObject* button = MakeObject();
    Sequence punch = tweens.NewSequence();
    punch.Append(tweens.Scale(*button, 1.1f, 0.5f)).Append(tweens.Scale(*button, 1.0f, 0.5f));
    // Still inside the grow. Complete has to apply the shrink after it; with the order reversed
    // the button would stay at 1.1.
    Frames(10);
    punch.Complete();
    EXPECT_EQ(button->LocalScale(), glm::vec3(1.0f));
}

TEST_F(SequenceTest, AnElementCanKillItsSequence)
{
    float a = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // Kills the sequence from within its own advance, at frame 15 when a reaches 0.5. The sequence
    // must cope with ending while it is walking through its elements, and must not write a or fire
    // the end callback afterwards.
    sequence.Append(Linear(a, 1.0f, 0.5f).OnUpdate([&] {
        if (a >= 0.5f) sequence.Kill();
    }));
    sequence.AppendCallback(Mark("end"));
    Frames(60);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SequenceTest, AnElementWhoseTargetDiesDropsOutAndTheSequenceGoesOn)
{
    SceneObject* object = MakeObject();
    float value = 0.0f;
    Sequence sequence = tweens.NewSequence();
    Tween move = tweens.Move(*object, {5.0f, 0.0f, 0.0f}, 0.5f);
    sequence.Append(move).Append(Linear(value, 1.0f, 0.5f)).AppendCallback(Mark("end"));
    Frames(10);
    // Only the move loses its target. Its slot of 0.5 s stays in the timeline, so the second
    // element still starts at 0.5 s and the end mark comes at frame 60, not earlier.
    world.Destroy(object);
    Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(value, 1.0f);
    EXPECT_THAT(marks, ::testing::ElementsAre("end@60"));
}

// --- Loops and timing ------------------------------------------------------------------------

struct SequenceLoop {
    const char* name;
    LoopType type;
    // Frame 40 is ten frames into the second play, a third of its way: Restart shows 1/3, and
    // Yoyo, coming back from 1, shows 2/3.
    float valueAt40; // of a 0.5 s 0 -> 1 element, played twice
    float valueAtEnd;
};

class SequenceLoops : public SequenceTest, public ::testing::WithParamInterface<SequenceLoop> {};

TEST_P(SequenceLoops, ReplayTheTimelineWithItsCallbacks)
{
    float value = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // The callback sits in the middle of the 0.5 s, so it is met 15 frames into a play in either
    // direction: at frames 15 and 45.
    sequence.Append(Linear(value, 1.0f, 0.5f)).InsertCallback(0.25f, Mark("quarter")).SetLoops(2, GetParam().type);
    Frames(40);
    EXPECT_NEAR(value, GetParam().valueAt40, 1e-6f);
    Frames(30);
    EXPECT_EQ(value, GetParam().valueAtEnd);
    EXPECT_THAT(marks, ::testing::ElementsAre("quarter@15", "quarter@45"));
    EXPECT_FALSE(sequence.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceLoops,
                         ::testing::Values(SequenceLoop{"Restart", LoopType::Restart, 1.0f / 3.0f, 1.0f},
                                           SequenceLoop{"Yoyo", LoopType::Yoyo, 2.0f / 3.0f, 0.0f}),
                         RowName<SequenceLoop>);

TEST_F(SequenceTest, ARestartingSequenceFiresItsStartCallbackEachPlay)
{
    // Three plays of 15 frames. A new play begins in the frame that ends the one before it, hence
    // 15 and 30, and the end of the third at 45 adds no mark.
    tweens.NewSequence().InsertCallback(0.0f, Mark("start")).AppendInterval(0.25f).SetLoops(3);
    Frames(60);
    EXPECT_THAT(marks, ::testing::ElementsAre("start@1", "start@15", "start@30"));
}

TEST_F(SequenceTest, HasItsOwnDelay)
{
    float value = 0.0f;
    // The delay comes before the whole timeline: the element starts at frame 30 and needs 30 more
    // to reach 1.
    tweens.NewSequence().Append(Linear(value, 1.0f, 0.5f).OnStart(Mark("start"))).SetDelay(0.5f);
    Frames(60);
    EXPECT_THAT(marks, ::testing::ElementsAre("start@30"));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, AnIndependentSequencePlaysWhileGameTimeStands)
{
    engine.GetTime().SetTimeScale(0.0f);
    float value = 0.0f;
    // The flag makes the sequence follow unscaled time, which goes on at a time scale of 0.
    // Without it the value would stay at 0.
    tweens.NewSequence().Append(Linear(value, 1.0f, 0.5f)).SetUpdate(UpdateType::Normal, true);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

// --- Delayed calls ---------------------------------------------------------------------------

struct DelayedCase {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    int killAtFrame; // 0: never
    int firesAt;     // 0: never within 200 frames
};

class DelayedCalls : public SequenceTest, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(DelayedCalls, FireOnceAfterTheirTime)
{
    const DelayedCase& c = GetParam();
    engine.GetTime().SetTimeScale(c.timeScale);
    // The call is a tween without a value, so the handle can report that it is playing and can be
    // used to kill it.
    Tween call = tweens.DelayedCall(0.5f, Mark("call"), c.ignoreTimeScale);
    EXPECT_TRUE(call.IsPlaying());
    for (int i = 0; i < 200; ++i) {
        // Tested before the frame is run, so a kill at 10 comes after ten full frames. The check
        // for above 0 is needed because frame is itself 0 in the first round.
        if (c.killAtFrame > 0 && frame == c.killAtFrame) call.Kill();
        Frames(1);
    }
    if (c.firesAt == 0) {
        EXPECT_TRUE(marks.empty());
    } else {
        // An exact list of one mark, so a call that fired again within the 200 frames would fail
        // here.
        EXPECT_THAT(marks, ::testing::ElementsAre("call@" + std::to_string(c.firesAt)));
    }
}

// 0.5 s is 30 frames in real time and 60 in game time at half speed. At a scale of 0, game time
// never reaches it, so that row expects no mark, the same as the killed call.
INSTANTIATE_TEST_SUITE_P(Sequences, DelayedCalls,
                         ::testing::Values(DelayedCase{"OnItsFrame", true, 1.0f, 0, 30},
                                           DelayedCase{"IgnoresTheTimeScaleByDefault", true, 0.0f, 0, 30},
                                           DelayedCase{"FollowsGameTimeWhenAsked", false, 0.5f, 0, 60},
                                           DelayedCase{"WaitsWhileGameTimeStands", false, 0.0f, 0, 0},
                                           DelayedCase{"KilledBeforeItsTime", true, 1.0f, 10, 0}),
                         RowName<DelayedCase>);

} // namespace
} // namespace platform::testing
