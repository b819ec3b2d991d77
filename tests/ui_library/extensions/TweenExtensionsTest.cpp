// KillIfActiveAndPlaying: which tweens it ends, and how.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "tween/Tween.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Sendrik::Extensions::testing {
namespace {

class TweenKillIfActiveAndPlaying : public ::testing::Test {
protected:
    // Moves value from 0 to 1 in one second. With linear easing the value equals the elapsed share
    // of that second, so the tests can expect 0.5 after 30 frames and the end after 60.
    platform::Tween Tween()
    {
        return engine.GetTweens()
            .To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(platform::Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    platform::Engine engine{platform::EngineSettings{}};
    float value = 0.0f;
    int completions = 0;
};

TEST_F(TweenKillIfActiveAndPlaying, APlayingTweenEndsWhereItIsOrAtItsEnd)
{
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    for (const Case c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
        // Both cases share the fixture's fields. Without the reset the second tween would start
        // from the 0.5 at which the first was killed.
        value = 0.0f;
        completions = 0;
        platform::Tween tween = Tween();
        Frames(30);
        KillIfActiveAndPlaying(tween, c.complete);
        EXPECT_FALSE(tween.IsActive()) << c.complete;
        EXPECT_NEAR(value, c.value, 1e-4f) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
    }
}

TEST_F(TweenKillIfActiveAndPlaying, APausedTweenIsLeftAlone)
{
    platform::Tween tween = Tween();
    Frames(30);
    tween.Pause();
    // Completion is asked for, so a wrongly killed tween would show up as value 1 and one
    // completion.
    KillIfActiveAndPlaying(tween, true);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenKillIfActiveAndPlaying, FinishedAndEmptyHandlesAreLeftAlone)
{
    platform::Tween finished = Tween();
    // The full second passes, so the tween ends by itself and has already reported its one
    // completion.
    Frames(60);
    ASSERT_EQ(completions, 1);
    KillIfActiveAndPlaying(finished, true);
    EXPECT_EQ(completions, 1) << "no second completion";

    // A default-constructed handle refers to no tween at all, and the call must accept it.
    platform::Tween empty;
    KillIfActiveAndPlaying(empty, true);
    EXPECT_TRUE(empty.IsEmpty());
}

} // namespace
} // namespace Sendrik::Extensions::testing
