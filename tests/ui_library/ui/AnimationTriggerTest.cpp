// Animation triggers: which animations restart, in what order, the warnings for bad list entries,
// and when button and toggle triggers fire.
#include <string>

#include "UiLibraryFixture.h"
#include "ui/Button.h"
#include "ui/Toggle.h"
#include "ui_library/ui/AnimationTriggers.h"
#include "ui_library/ui/RectAnimations.h"

namespace Sendrik::UI::testing {
namespace {

// These texts must match the log exactly. 'Trigger' in them is the name the fixture gives to
// `self`, so renaming that element would turn the counts to 0.
constexpr const char* kNullWarning =
    "BaseAnimationTrigger on sceneObject 'Trigger' -> _otherObjectsToTrigger list contains null reference. Skipping.";
constexpr const char* kSelfWarning =
    "BaseAnimationTrigger on sceneObject 'Trigger' -> _otherObjectsToTrigger list contains reference to self. Skipping.";

// The three elements stand apart, so a tap at (50, 50) reaches only `self`. Recording animations
// on any of them write to the one `calls` list, which Take hands over and empties, so each check
// sees just what happened since the last one.
class Trigger : public UiLibraryTest {
protected:
    void Record(platform::SceneObject& o, const std::string& name) { o.AddComponent<RecordingAnimation>(name, &calls); }
    size_t Warnings(const char* text) const { return engine.Captured().Count(text); }

    platform::SceneObject& self = MakeElement("Trigger");
    platform::SceneObject& icon = MakeElement("Icon", {200, 0});
    platform::SceneObject& badge = MakeElement("Badge", {400, 0});
};

TEST_F(Trigger, WithNothingToTriggerDoesNothing)
{
    auto* trigger = self.AddComponent<BaseAnimationTrigger>();
    trigger->OnTrigger();
    EXPECT_EQ(Take(), Calls{});
    // An empty list is normal and must not be logged as a bad entry.
    EXPECT_TRUE(engine.Captured().Entries().empty());
}

TEST_F(Trigger, RestartsOwnAnimationsThenTheListedObjectsInOrder)
{
    Record(self, "own1");
    Record(self, "own2");
    Record(icon, "icon");
    Record(badge, "badge");
    auto* trigger = self.AddComponent<BaseAnimationTrigger>();
    // The badge is listed twice and before the icon, to show that the list order counts and that
    // duplicates are not merged: the badge restarts twice.
    trigger->_otherObjectsToTrigger = {&badge, &icon, &badge};
    trigger->OnTrigger();
    EXPECT_EQ(Take(), (Calls{"own1.Stop", "own1.Play", "own2.Stop", "own2.Play", "badge.Stop", "badge.Play", "icon.Stop",
                             "icon.Play", "badge.Stop", "badge.Play"}));
}

TEST_F(Trigger, MissingEntriesAndItselfAreSkippedWithAWarningOnEveryTrigger)
{
    Record(self, "own");
    Record(icon, "icon");
    platform::SceneObject& gone = MakeElement("Gone");
    auto* trigger = self.AddComponent<BaseAnimationTrigger>();
    trigger->_otherObjectsToTrigger = {nullptr, &self, &gone, &icon};
    world.Destroy(&gone);
    // The destruction takes effect in this frame. After it the third entry counts as a null
    // reference, like the first.
    engine.Frame();

    trigger->OnTrigger();
    EXPECT_EQ(Take(), (Calls{"own.Stop", "own.Play", "icon.Stop", "icon.Play"}));
    EXPECT_EQ(Warnings(kNullWarning), 2u) << "never set, and destroyed";
    EXPECT_EQ(Warnings(kSelfWarning), 1u);
    trigger->OnTrigger();
    // The captured log is not cleared in between: two null entries for each of two triggers make
    // 4, and one self entry for each makes 2.
    EXPECT_EQ(Warnings(kNullWarning), 4u);
    EXPECT_EQ(Warnings(kSelfWarning), 2u);
}

TEST_F(Trigger, GathersTheAnimationsAfreshEachTime)
{
    auto* trigger = self.AddComponent<BaseAnimationTrigger>();
    trigger->_otherObjectsToTrigger = {&icon};
    trigger->OnTrigger();
    // The first trigger found nothing on the icon. A list of animations kept from that time would
    // miss this one.
    Record(icon, "late");
    trigger->OnTrigger();
    EXPECT_EQ(Take(), (Calls{"late.Stop", "late.Play"}));
}

TEST_F(Trigger, ARunningAnimationRestartsFromWhereItStands)
{
    auto* move = icon.AddComponent<AnchorPosXAnimation>();
    move->_endPos = 100;
    // With a linear ease half the time is half the way: 15 of 30 frames take x from 200 to 150.
    move->_moveSettings = Extensions::SetEase(move->_moveSettings, platform::Ease::Linear);
    auto* trigger = self.AddComponent<BaseAnimationTrigger>();
    trigger->_otherObjectsToTrigger = {&icon};
    platform::RectTransform& rect = *icon.GetComponent<platform::RectTransform>();

    trigger->OnTrigger();
    Frames(15);
    ASSERT_NEAR(rect.anchoredPosition.x, 150.0f, 1e-3f); // from 200 to 100
    trigger->OnTrigger();
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "the first was stopped";
    Frames(15);
    // The second run goes from 150 to 100 over a full 30 frames, so 15 frames end at 125. Starting
    // again from 200 would give 150.
    EXPECT_NEAR(rect.anchoredPosition.x, 125.0f, 1e-3f) << "from 150, not from 200";
}

TEST_F(Trigger, AButtonTriggerFiresOnPressesWhileEnabled)
{
    self.AddComponent<platform::Button>();
    Record(self, "own");
    auto* trigger = self.AddComponent<ButtonAnimationTrigger>();
    Tap({50, 50});
    EXPECT_EQ(Take(), (Calls{"own.Stop", "own.Play"}));

    // Only the trigger is disabled. The button still takes the press, but nothing passes it on.
    trigger->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(Take(), Calls{});
    trigger->SetEnabled(true);
    Tap({50, 50});
    // A single Stop and Play shows that enabling again did not leave two listeners on the button.
    EXPECT_EQ(Take(), (Calls{"own.Stop", "own.Play"}));
}

TEST_F(Trigger, AToggleTriggerFiresOnClicksOfAnEnabledInteractableToggle)
{
    auto* toggle = self.AddComponent<platform::Toggle>();
    Record(self, "own");
    self.AddComponent<ToggleAnimationTrigger>();
    struct Case {
        const char* name;
        bool enabled, interactable;
        Calls expected;
    };
    const Case cases[] = {
        {"interactable", true, true, {"own.Stop", "own.Play"}},
        {"not interactable", true, false, {}},
        {"toggle disabled", false, true, {}},
    };
    for (const Case& c : cases) {
        toggle->SetEnabled(c.enabled);
        toggle->interactable = c.interactable;
        Tap({50, 50});
        // Take empties the list, so the calls of the first case cannot leak into the two that
        // expect none.
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

} // namespace
} // namespace Sendrik::UI::testing
