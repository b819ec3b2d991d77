// The service toggles: vibrating on a click, mirroring the vibration switch, swapping a sprite.
#include <vector>

#include "framework/haptics/VibroManager.h"
#include "ui/Image.h"
#include "ui/Toggle.h"
#include "ui_library/toggles/Toggles.h"
#include "ui_library/ui/UiLibraryFixture.h"

namespace Sendrik::UI::Toggles::testing {
namespace {

using Sendrik::UI::testing::VibrationTest;

// The tests share one toggle: Make puts it on an element together with the control under test,
// Click taps that element, and the outcome is read from the recorded vibrations, from the
// manager's switch or from the toggle itself. `toggle` stays null until an object has been made,
// so a test has to make one before it clicks or reads the toggle.
class TogglesTest : public VibrationTest {
protected:
    // A toggle object with the control `T` after its Toggle.
    template <typename T>
    T& Make()
    {
        platform::SceneObject& object = MakeElement("Toggle");
        toggle = object.AddComponent<platform::Toggle>();
        // The control comes second, so the Toggle is already on the object when the control is
        // enabled and reads or sets it.
        return *object.AddComponent<T>();
    }
    // The point has to lie inside the element that Make places, or no click reaches the toggle.
    void Click() { Tap({50, 50}); }
    Tovrin::IVibroManager& Vibration() { return *Tovrin::VibroManager::Instance(); }

    platform::Toggle* toggle = nullptr;
};

TEST_F(TogglesTest, VibroToggleVibratesOnClicksTheToggleAccepts)
{
    auto& control = Make<VibroToggle>();
    struct Case {
        const char* name;
        bool enabled, interactable;
        size_t calls;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"not interactable", true, false, 0},
        {"toggle disabled", false, true, 0},
    };
    for (const Case& c : cases) {
        // The calls add up over clicks. Without clearing, the second case would still see the one
        // call of the first instead of 0.
        vibro->calls.clear();
        toggle->SetEnabled(c.enabled);
        toggle->interactable = c.interactable;
        Click();
        EXPECT_EQ(vibro->calls.size(), c.calls) << c.name;
    }
    // The last case left the toggle disabled, and a click would then give no call to look at.
    toggle->SetEnabled(true);
    toggle->interactable = true;
    control._vibroType = Tovrin::VibroType::ImpactHeavy;
    vibro->calls.clear();
    Click();
    // Comparing the whole list checks the count as well as the type. The type was changed after
    // the control was enabled, so it has to be read at the click.
    EXPECT_EQ(vibro->calls, std::vector<Tovrin::VibroType>{Tovrin::VibroType::ImpactHeavy});
}

TEST_F(TogglesTest, VibrationToggleMirrorsTheSwitchFromItsFirstFrame)
{
    // The switch goes off before the control exists, so no change event can tell the control about
    // it. It has to read the switch itself as it is enabled.
    Vibration().SetEnabled(false);
    Make<VibrationToggle>();
    EXPECT_FALSE(toggle->IsOn()) << "brought in line as it is enabled";
    engine.Frame();
    EXPECT_FALSE(toggle->IsOn());

    Vibration().SetEnabled(true); // another control
    EXPECT_TRUE(toggle->IsOn()) << "at once";
}

TEST_F(TogglesTest, VibrationToggleClickFlipsTheSwitchAndTheToggleFollows)
{
    Make<VibrationToggle>();
    engine.Frame();
    // The expectations below count on starting from on: the first click gives off, the second
    // gives on again.
    ASSERT_TRUE(Vibration().Enabled());
    Click();
    EXPECT_FALSE(Vibration().Enabled());
    EXPECT_FALSE(vibro->enabled) << "passed on to the client";
    EXPECT_FALSE(toggle->IsOn());
    Click();
    EXPECT_TRUE(Vibration().Enabled());
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(TogglesTest, ANonInteractableVibrationToggleIgnoresClicksButKeepsMirroring)
{
    Make<VibrationToggle>();
    toggle->interactable = false;
    Click();
    EXPECT_TRUE(Vibration().Enabled());
    // The change comes from the manager and not from a click, so it must reach the toggle although
    // the toggle takes no input.
    Vibration().SetEnabled(false);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(TogglesTest, ADisabledVibrationToggleStopsListeningAndCatchesUpWhenEnabled)
{
    auto& control = Make<VibrationToggle>();
    control.SetEnabled(false);
    Vibration().SetEnabled(false);
    EXPECT_TRUE(toggle->IsOn()) << "not listening";
    // The control is the only listener here: 0 shows that disabling it removes the listener, and
    // the 1 below that enabling adds it once and not twice.
    EXPECT_EQ(Vibration().OnEnabled().ListenerCount(), 0u);
    control.SetEnabled(true);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Vibration().OnEnabled().ListenerCount(), 1u);
}

class ImageToggleTest : public TogglesTest {
protected:
    ImageToggle& MakeImageToggle(platform::Image* target)
    {
        platform::SceneObject& object = MakeElement("ImageToggle");
        toggle = object.AddComponent<platform::Toggle>();
        // Under an inactive holder the new control is not enabled yet, so its image and sprites
        // can be set before it first applies them. Activating the holder afterwards enables it
        // fully configured.
        holder->SetActive(false);
        object.SetParent(holder, false);
        auto* control = object.AddComponent<ImageToggle>();
        control->_targetImage = target;
        control->_onSprite = "on";
        control->_offSprite = "off";
        holder->SetActive(true);
        return *control;
    }

    platform::SceneObject* holder = world.CreateObject("Holder", &canvas->Owner());
};

TEST_F(ImageToggleTest, TheSpriteFollowsTheToggle)
{
    platform::Image* icon = MakeElement("Icon", {300, 0}).GetComponent<platform::Image>();
    struct Case {
        const char* name;
        platform::Image* configured;
    };
    for (const Case& c : {Case{"configured image", icon}, Case{"own image", nullptr}}) {
        ImageToggle& control = MakeImageToggle(c.configured);
        // Without a configured image the control falls back to the Image on its own object, so
        // that is the one to watch.
        platform::Image* shown = c.configured ? c.configured : control.Owner().GetComponent<platform::Image>();
        // No frame has run: the toggle starts on, and the sprite is set as the control is enabled.
        EXPECT_EQ(shown->sprite, "on") << c.name;
        toggle->SetIsOn(false);
        EXPECT_EQ(shown->sprite, "off") << c.name;

        control.SetEnabled(false);
        toggle->SetIsOn(true);
        EXPECT_EQ(shown->sprite, "off") << c.name << ": not listening";
        control.SetEnabled(true);
        EXPECT_EQ(shown->sprite, "on") << c.name << ": caught up";
        world.Destroy(&control.Owner());
        // Destruction takes effect in a frame, so the old control is gone before the next case
        // reuses the holder.
        engine.Frame();
    }
}

TEST_F(ImageToggleTest, WithoutAnImageChangesNothing_NotEvenAChildsImage)
{
    // Built by hand because MakeElement would bring an Image along, and this object must have none
    // of its own.
    platform::SceneObject& object = *world.CreateObject("Plain", &canvas->Owner());
    object.AddComponent<platform::RectTransform>();
    toggle = object.AddComponent<platform::Toggle>();
    platform::Image* childImage = MakeTarget("Child", object, {0, 0}, {10, 10});
    childImage->sprite = "child";
    auto* control = object.AddComponent<ImageToggle>();
    control->_onSprite = "on";
    control->_offSprite = "off";
    engine.Frame();
    // Both directions are tried, so either sprite name would overwrite "child" if the control
    // reached down to the child's image.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(childImage->sprite, "child");
}

} // namespace
} // namespace Sendrik::UI::Toggles::testing
