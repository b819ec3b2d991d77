// The settings gear: created folded, unfolding its entries one after another with the open
// sound, folding them back last first with the close sound, turning back mid-way, on real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundUiTest.h"
#include "ui/Button.h"
#include "ui_library/buttons/SimpleSettingsButton.h"

namespace Sendrik::UI::testing {
namespace {

constexpr float kEntrySize = 80.0f;

class SimpleSettingsButtonTest : public SoundUiTest {
protected:
    // The panel and its entries exist before MakeGear runs, because the gear records its entries
    // once, as it is created. A test that wants a different set has to change it before that call.
    SimpleSettingsButtonTest()
    {
        panel = MakeRect("Panel", canvas->Owner(), {0, 200}, {100, 300});
        for (const char* name : {"Sound", "Music", "Vibration"}) {
            entries.push_back(MakeRect(name, panel->Owner(), {0, 0}, {kEntrySize, kEntrySize}));
        }
    }

    // The gear, configured while switched off so that it is created with its configuration.
    Buttons::SimpleSettingsButton& MakeGear()
    {
        platform::SceneObject& object = MakeElement("Gear");
        object.AddComponent<platform::Button>();
        // The holder is switched off and on in place of the gear, so the gear's own active flag is
        // not touched while its creation waits.
        platform::SceneObject* holder = world.CreateObject("Holder", &canvas->Owner());
        holder->SetActive(false);
        object.SetParent(holder, false);
        auto* gear = object.AddComponent<Buttons::SimpleSettingsButton>();
        // The three animations write to one shared list, so Take shows the order of calls across
        // all of them and not just within each.
        gear->_gearClickAnimation = object.AddComponent<RecordingAnimation>("click", &calls);
        gear->_gearOpenAnimation = object.AddComponent<RecordingAnimation>("open", &calls);
        gear->_gearCloseAnimation = object.AddComponent<RecordingAnimation>("close", &calls);
        gear->_backgroundRt = panel;
        holder->SetActive(true);
        return *gear;
    }
    void Press() { Tap({50, 50}); }

    float Width(size_t entry) const { return entries[entry]->sizeDelta.x; }
    float PanelScale() const { return panel->Owner().LocalScale().x; }
    // Both ends are excluded: 0 is an entry still waiting or folded, and the full size is one that
    // is done. Only an entry in motion passes.
    static bool Between(float value) { return value > 0.0f && value < kEntrySize; }

    platform::RectTransform* panel = nullptr;
    std::vector<platform::RectTransform*> entries;
};

TEST_F(SimpleSettingsButtonTest, StartsFoldedAtOnceWithTheGearStoppedAndNoSound)
{
    Buttons::SimpleSettingsButton& gear = MakeGear();
    EXPECT_FALSE(gear.IsShown());
    EXPECT_EQ(PanelScale(), 0.0f);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->sizeDelta, glm::vec2(0.0f)) << i;
    // Creation runs the closing path and ends it at once: the open animation is stopped, and the
    // close animation is played and then stopped. The sound is left out, as nobody pressed.
    EXPECT_EQ(Take(), (Calls{"open.Stop", "close.Play", "close.Stop"}));
    EXPECT_EQ(Started("sk.settings.close"), 0);
}

TEST_F(SimpleSettingsButtonTest, OpeningGrowsThePanelAndUnfoldsTheEntriesATenthApartInThreeTenths)
{
    MakeGear();
    Take();
    Press();
    EXPECT_EQ(Take(), (Calls{"click.Play", "close.Stop", "open.Play"}));
    EXPECT_EQ(Started("sk.settings.open"), 1);

    // An entry takes 0.1 s and starts when the one before it is done: the first runs from 0 to 0.1
    // s, the second to 0.2 s, the third to 0.3 s. Six frames make 0.1 s, so the checks fall in the
    // middle of each turn.
    Frames(2); // 0.05 s: the first entry on its way, the others waiting their turn
    EXPECT_TRUE(Between(Width(0)));
    EXPECT_EQ(Width(1), 0.0f);
    EXPECT_EQ(Width(2), 0.0f);
    EXPECT_GT(PanelScale(), 0.0f);
    Frames(6); // 0.15 s
    EXPECT_EQ(Width(0), kEntrySize);
    EXPECT_TRUE(Between(Width(1)));
    EXPECT_EQ(Width(2), 0.0f);
    Frames(6); // 0.25 s
    EXPECT_EQ(Width(1), kEntrySize);
    EXPECT_TRUE(Between(Width(2)));
    Frames(4); // 0.31 s
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->sizeDelta, glm::vec2(kEntrySize)) << i;
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(SimpleSettingsButtonTest, ClosingFoldsTheLastEntryFirstWithTheCloseSound)
{
    Buttons::SimpleSettingsButton& gear = MakeGear();
    Press();
    // Longer than the 0.3 s of the unfolding, so the closing starts from fully open entries.
    Frames(20);
    Take();
    Press();
    EXPECT_FALSE(gear.IsShown());
    EXPECT_EQ(Take(), (Calls{"click.Play", "open.Stop", "close.Play"}));
    EXPECT_EQ(Started("sk.settings.close"), 1);
    // Still within the first tenth of the closing: the last entry shrinks while the others wait at
    // full size.
    Frames(2);
    EXPECT_TRUE(Between(Width(2)));
    EXPECT_EQ(Width(1), kEntrySize);
    EXPECT_EQ(Width(0), kEntrySize);
    Frames(18);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->sizeDelta, glm::vec2(0.0f)) << i;
    EXPECT_EQ(PanelScale(), 0.0f);
}

TEST_F(SimpleSettingsButtonTest, ASecondPressWithinATenthFoldsFromWhereTheOpeningStood_BothSoundsPlay)
{
    MakeGear();
    Press();
    Frames(2);
    // Partly open when the second press comes. The closing has to start from this width; starting
    // from the full size would make the entry jump wider first.
    const float reached = Width(0);
    ASSERT_TRUE(Between(reached));
    Press();
    EXPECT_EQ(Started("sk.settings.open"), 1);
    EXPECT_EQ(Started("sk.settings.close"), 1);
    float last = Width(0);
    EXPECT_LE(last, reached);
    // Compares each frame with the one before, so that even a single frame of growth is caught. An
    // opening sequence still running beside the closing one would also widen the second entry.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Frame();
        EXPECT_LE(Width(0), last) << "only folding from there, frame " << frame;
        EXPECT_EQ(Width(1), 0.0f) << "the second entry never started";
        last = Width(0);
    }
    EXPECT_EQ(last, 0.0f);
}

TEST_F(SimpleSettingsButtonTest, TheSequencesRunOnRealTimeWhateverTheTimeScale)
{
    MakeGear();
    // Scaled time stands still from here on, so entries driven by it would stay at 0.
    engine.GetTime().SetTimeScale(0.0f);
    Press();
    Frames(20);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(Width(i), kEntrySize) << i;
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(SimpleSettingsButtonTest, AnInactiveEntryIsLeftAsItIsAndTakesNoTurn)
{
    // Switched off before the gear is created, which is when the gear picks the entries it will
    // move.
    entries[1]->Owner().SetActive(false);
    MakeGear();
    EXPECT_EQ(Width(1), kEntrySize) << "not folded";
    Press();
    Frames(8); // 0.15 s: the third entry has the second turn
    EXPECT_EQ(Width(0), kEntrySize);
    // With a pause kept for the inactive entry, the third would start only at 0.2 s and still be 0
    // here.
    EXPECT_TRUE(Between(Width(2)));
    Frames(12);
    EXPECT_EQ(Width(2), kEntrySize);
    EXPECT_EQ(Width(1), kEntrySize);
}

TEST_F(SimpleSettingsButtonTest, AnEntryAddedAfterCreationIsLeftAlone)
{
    MakeGear();
    // Its size of 50 is neither 0 nor the full entry size, so any folding or unfolding of it would
    // show.
    platform::RectTransform* late = MakeRect("Late", panel->Owner(), {0, 0}, {50, 50});
    Press();
    Frames(20);
    EXPECT_EQ(late->sizeDelta, glm::vec2(50.0f));
    EXPECT_EQ(Width(2), kEntrySize) << "the recorded entries unfold as before";
    Press();
    Frames(20);
    EXPECT_EQ(late->sizeDelta, glm::vec2(50.0f));
    EXPECT_EQ(Width(0), 0.0f);
}

TEST_F(SimpleSettingsButtonTest, ImmediateAnimationsJumpToTheirEnd)
{
    Buttons::SimpleSettingsButton& gear = MakeGear();
    Take();
    // Called directly and not through a press, so the list holds no click animation.
    // "open.Complete" right after "open.Play" is the jump to the end.
    gear.ShowAnimation(true);
    EXPECT_EQ(Take(), (Calls{"close.Stop", "open.Play", "open.Complete"}));
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(Width(i), kEntrySize) << i;
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_FALSE(gear.IsShown()) << "the state is the press's business";
    EXPECT_EQ(Started("sk.settings.open"), 0);
}

TEST_F(SimpleSettingsButtonTest, DisablingStopsTheSequenceWhereItStandsAndThePressesGoUnheard)
{
    Buttons::SimpleSettingsButton& gear = MakeGear();
    Press();
    Frames(2);
    gear.SetEnabled(false);
    // Taken after the gear was disabled, so it is the width at which the sequence stopped. The 20
    // frames that follow would have finished a sequence still running.
    const float stood = Width(0);
    ASSERT_TRUE(Between(stood));
    Frames(20);
    EXPECT_EQ(Width(0), stood);
    EXPECT_FALSE(gear.CascadeSequence().IsActive());
    Press();
    // Still shown from the first press. Had the second been heard, it would have turned this to
    // false and played the close sound.
    EXPECT_TRUE(gear.IsShown());
    EXPECT_EQ(Started("sk.settings.close"), 0);
}

} // namespace
} // namespace Sendrik::UI::testing
