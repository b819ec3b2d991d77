// The timing record: its defaults, its setters, and what Apply gives a tween.
#include <gtest/gtest.h>

#include <vector>

#include "UiLibraryFixture.h"
#include "ui_library/ui/TweenSettings.h"

namespace Sendrik::UI::testing {
namespace {

TEST(TweenSettingsTest, ConstructorAndUiDefaults)
{
    const TweenSettings plain;
    EXPECT_EQ(plain.Duration(), 1.0f);
    const TweenSettings ui = TweenSettings::GetUISettings();
    EXPECT_EQ(ui.Duration(), 0.5f);
    // The two records differ only in duration, so the other defaults are checked in one loop.
    for (const TweenSettings& s : {plain, ui}) {
        EXPECT_FALSE(s.UseCurve());
        EXPECT_EQ(s.Ease(), platform::Ease::OutQuad);
        EXPECT_EQ(s.Loops(), 0);
        EXPECT_EQ(s.LoopType(), platform::LoopType::Yoyo);
        EXPECT_EQ(s.UpdateType(), platform::UpdateType::Normal);
        EXPECT_TRUE(s.IsIndependentUpdate());
    }
}

TEST(TweenSettingsTest, HasLoopsCountsPositiveLoopsOnly)
{
    struct Case {
        int loops;
        bool hasLoops;
    };
    // Only counts above zero are loops here, so -1 reads as having none.
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{1, true}, Case{3, true}}) {
        TweenSettings settings;
        settings._loops = c.loops;
        EXPECT_EQ(settings.HasLoops(), c.hasLoops) << c.loops;
    }
}

TEST(TweenSettingsTest, SettersChainOnTheSameRecord)
{
    TweenSettings settings;
    const platform::AnimationCurve curve = platform::AnimationCurve::Line(0, 0, 1, 1);
    // The calls run from the inside out: duration, ease, loops, then time scale independence. Each
    // returns a reference to the record it was given, so the outermost result has the address of
    // settings and no step works on a copy.
    TweenSettings& chained = Extensions::SetIsIndependentUpdate(
        Extensions::SetLoops(Extensions::SetEase(Extensions::SetDuration(settings, 2.0f), curve), 3,
                             platform::LoopType::Restart),
        false);
    EXPECT_EQ(&chained, &settings);
    EXPECT_EQ(settings.Duration(), 2.0f);
    EXPECT_TRUE(settings.UseCurve());
    EXPECT_EQ(settings.AnimationCurve().Keys().size(), 2u);
    EXPECT_EQ(settings.Loops(), 3);
    EXPECT_EQ(settings.LoopType(), platform::LoopType::Restart);
    EXPECT_FALSE(settings.IsIndependentUpdate());

    // SetEase has two forms, and each also sets the curve flag: a curve turned it on above, and a
    // named ease turns it off. SetUseCurve changes the flag directly.
    Extensions::SetEase(settings, platform::Ease::Linear);
    EXPECT_FALSE(settings.UseCurve()) << "a named ease after a curve switches back to it";
    EXPECT_EQ(settings.Ease(), platform::Ease::Linear);
    Extensions::SetUseCurve(settings, true);
    EXPECT_TRUE(settings.UseCurve());
}

class TweenSettingsApply : public UiLibraryTest {
protected:
    // A 0.5 s tween of `value` from 0 to 1 with `settings` applied.
    platform::Tween Tween(const TweenSettings& settings)
    {
        // The tween reads and writes the fixture's value, so tweens alive at the same time would
        // overwrite each other. Tests therefore reset value, and kill a tween that is still
        // running, before starting the next.
        return Extensions::Apply(tweens.To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f),
                                 settings);
    }
    float value = 0.0f;
};

TEST_F(TweenSettingsApply, GivesTheTweenItsEase)
{
    TweenSettings settings;
    Extensions::SetEase(settings, platform::Ease::Linear);
    Tween(settings);
    // 15 frames are 0.25 s, half of the tween, and a linear ease is then at exactly half the
    // value.
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "linear";

    // The linear tween is only half done and would go on writing value alongside the next one.
    tweens.KillAll();
    value = 0.0f;
    // A curve that holds 0 until the very end.
    Extensions::SetEase(settings, platform::AnimationCurve({{0, 0, 0, 0}, {0.99f, 0, 0, 0}, {1, 1, 0, 0}}));
    Tween(settings);
    // Half way through, the curve is still before its key at 0.99 and gives 0, where the linear
    // ease gave 0.5.
    Frames(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f) << "the curve";
}

TEST_F(TweenSettingsApply, GivesTheTweenItsLoops)
{
    TweenSettings settings;
    Extensions::SetLoops(Extensions::SetEase(settings, platform::Ease::Linear), 2, platform::LoopType::Yoyo);
    const platform::Tween tween = Tween(settings);
    // Each loop takes 30 frames, the second running backwards. Frame 45 is half way through the
    // return, at 0.5, and frame 60 ends the tween at its start value, after which it is no longer
    // active.
    Frames(45);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "half way back";
    Frames(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenSettingsApply, GivesTheTweenItsPhaseAndTimeScaleIndependence)
{
    // With game time stopped, only a tween that ignores the time scale can reach its end.
    engine.GetTime().SetTimeScale(0.0f);
    TweenSettings settings;
    Tween(settings);
    Frames(30);
    EXPECT_EQ(value, 1.0f) << "independent of the time scale by default";

    // The first tween has finished, so resetting value is enough and nothing needs to be killed.
    value = 0.0f;
    Extensions::SetIsIndependentUpdate(settings, false);
    Tween(settings);
    Frames(30);
    EXPECT_EQ(value, 0.0f) << "stopped with game time";

    // The stopped tween is still alive and would start moving value as soon as the time scale
    // returns to 1, so it is killed first.
    tweens.KillAll();
    engine.GetTime().SetTimeScale(1.0f);
    settings._updateType = platform::UpdateType::Manual;
    Tween(settings);
    Frames(30);
    EXPECT_EQ(value, 0.0f) << "manual: frames leave it alone";
    // One manual step of 0.5 s covers the whole duration, so the tween goes straight to its end.
    tweens.ManualUpdate(0.5f);
    EXPECT_EQ(value, 1.0f);
}

} // namespace
} // namespace Sendrik::UI::testing
