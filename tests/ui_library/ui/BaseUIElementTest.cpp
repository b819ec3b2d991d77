// Show/hide elements: the first-frame state, the order of events, the input flags, and the
// show/hide button.
#include <gmock/gmock.h>

#include <string>

#include "UiLibraryFixture.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui_library/ui/BaseUIElement.h"
#include "ui_library/ui/GraphicAnimations.h"
#include "ui_library/ui/UIElementShowHideButton.h"

namespace Sendrik::UI::testing {
namespace {

// An element with a canvas group, faded in by its show list and out by its hide list (0.5 s each),
// whose events are noted in `calls`.
class UIElement : public UiLibraryTest {
protected:
    // The members below are initialised before this body runs, so the pointers can be wired up
    // here. `hideFade` keeps its default end alpha of 0, and only `showFade` needs one set.
    UIElement()
    {
        showFade->_endAlpha = 1.0f;
        element->_showAnimations = {showFade};
        element->_hideAnimations = {hideFade};
        element->targetGraphic = image;
        Listen(*element);
    }

    // All three handlers write to one list, so a test can check the order between different
    // events. The state texts tell the flags apart: SetShowState(true, false) gives
    // "state(shown)", and (false, true) gives "state(hidden, at once)".
    void Listen(BaseUIElement& e)
    {
        e.OnShow.Add([this] { calls.push_back("show"); });
        e.OnHide.Add([this] { calls.push_back("hide"); });
        e.OnSetShowState.Add([this](bool show, bool immediate) {
            calls.push_back(std::string("state(") + (show ? "shown" : "hidden") + (immediate ? ", at once)" : ")"));
        });
    }

    float Alpha() const { return image->color.a; }

    // The order of these members matters: each one below uses `object`, and the canvas group is
    // added before the element so that the element can find it.
    platform::SceneObject& object = MakeElement("Panel");
    platform::Image* image = object.GetComponent<platform::Image>();
    platform::CanvasGroup* group = object.AddComponent<platform::CanvasGroup>();
    FadeImageAnimation* showFade = object.AddComponent<FadeImageAnimation>();
    FadeImageAnimation* hideFade = object.AddComponent<FadeImageAnimation>();
    BaseUIElement* element = object.AddComponent<BaseUIElement>();
};

TEST_F(UIElement, CreatedHidden_TakesItsCanvasGroup)
{
    // The image is fully opaque at this point. The element starts out as hidden whatever it looks
    // like.
    EXPECT_FALSE(element->IsShown());
    EXPECT_TRUE(element->HasCanvasGroup());
}

TEST_F(UIElement, FirstFrameSelfControl)
{
    struct Case {
        const char* name;
        bool hasStartSelfControl, showOnStart, animateOnStart;
        Calls events;
        bool shown;
        float alphaAtTheEnd; // of the last change, before any animation advanced
    };
    // With self control on, the element first goes to the opposite state at once and then to the
    // wanted one, hence four events. For the animated start this means alpha 0 first, and the fade
    // to 1 begins from there.
    const Case cases[] = {
        {"off: nothing happens", false, true, false, {}, false, 0.5f},
        {"shown, at once", true, true, false, {"hide", "state(hidden, at once)", "show", "state(shown, at once)"}, true, 1.0f},
        {"shown, animated from hidden", true, true, true, {"hide", "state(hidden, at once)", "show", "state(shown)"}, true,
         0.0f},
        {"hidden, at once", true, false, false, {"show", "state(shown, at once)", "hide", "state(hidden, at once)"}, false,
         0.0f},
    };
    for (const Case& c : cases) {
        // A fresh element per case; the look the scene gave it is half transparent.
        platform::SceneObject& o = MakeElement(c.name);
        platform::Image* look = o.GetComponent<platform::Image>();
        look->color.a = 0.5f;
        auto* in = o.AddComponent<FadeImageAnimation>();
        in->_endAlpha = 1.0f;
        // The lists and flags are set after the element is added. This works because the start
        // state is applied only in the first frame.
        auto* e = o.AddComponent<BaseUIElement>();
        e->_showAnimations = {in};
        e->_hideAnimations = {o.AddComponent<FadeImageAnimation>()};
        e->_hasStartSelfControl = c.hasStartSelfControl;
        e->_showOnStart = c.showOnStart;
        e->_animateOnStart = c.animateOnStart;
        Listen(*e);
        // Starts with the look of the scene, so the case without events ends with 0.5.
        float alpha = look->color.a;
        // Runs inside each state change, before a tween has moved on, and the last change wins.
        // After the animated start this is 0, left by the hide at once.
        const platform::ListenerToken token = e->OnSetShowState.Add([&](bool, bool) { alpha = look->color.a; });

        engine.Frame();
        EXPECT_EQ(Take(), c.events) << c.name;
        EXPECT_EQ(e->IsShown(), c.shown) << c.name;
        EXPECT_EQ(alpha, c.alphaAtTheEnd) << c.name;
        // The handler refers to the local `alpha`, which ends with this pass of the loop. Left in
        // place, it would write to a dead variable at the next state change.
        e->OnSetShowState.Remove(token);
    }
    Frames(30);
    // The elements of all cases stay in the scene under their case names, so this one can be found
    // by its path once its fade has had its 30 frames.
    EXPECT_EQ(world.Find("Canvas/shown, animated from hidden")->GetComponent<platform::Image>()->color.a, 1.0f)
        << "the animated start plays the show animations";
}

TEST_F(UIElement, ShowAndHideRaiseTheirEventOnly_SetShowStateAddsItsOwnAfter)
{
    element->Show();
    // Going at once or animated makes no difference to which event is raised.
    element->Hide(true);
    EXPECT_EQ(Take(), (Calls{"show", "hide"}));
    element->SetShowState(true, false);
    element->SetShowState(false, true);
    EXPECT_EQ(Take(), (Calls{"show", "state(shown)", "hide", "state(hidden, at once)"}));
}

TEST_F(UIElement, TheInputFlagsSwitchAtOnceWithTheState)
{
    // Each flag has opposite values for show and hide, and within one state the canvas group's two
    // flags differ. A mix-up of states or of those two flags therefore fails a check.
    element->_interactableOnShow = true;
    element->_blocksRaycastsOnShow = false;
    element->_raycastTargetOnShow = true;
    element->_interactableOnHide = false;
    element->_blocksRaycastsOnHide = true;
    element->_raycastTargetOnHide = false;
    image->color.a = 0.0f;

    element->Show();
    // No frame has run since Show, so the flags cannot be waiting for the fade.
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_NE(Alpha(), 1.0f) << "before the animation ends";

    element->Hide();
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(UIElement, ShowImmediateIsFullyVisibleInTheSameFrame)
{
    image->color.a = 0.0f;
    element->Show(true);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Take(), Calls{"show"});
    Frames(30);
    // Nothing more may be raised later, as a fade that was still running to its end might do.
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(UIElement, AShowStopsARunningHideAndFadesInFromWhereItStands)
{
    showFade->_moveSettings = Extensions::SetEase(showFade->_moveSettings, platform::Ease::Linear);
    hideFade->_moveSettings = Extensions::SetEase(hideFade->_moveSettings, platform::Ease::Linear);
    // From alpha 1, 15 of the 30 frames bring the linear fade to 0.5.
    element->Hide();
    Frames(15);
    ASSERT_NEAR(Alpha(), 0.5f, 1e-4f);
    element->Show();
    Frames(15);
    // The new fade covers 0.5 to 1 in 30 frames, so half of them add 0.25. A hide still running
    // would go on writing its own values towards 0.
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f) << "from 0.5 towards 1, the hide no longer pulling";
    Frames(15);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(UIElement, ShowingAShownElementReplaysItsShow)
{
    element->Show(true);
    // Set by hand while the element counts as shown, so that only a real replay can bring the
    // alpha back to 1.
    image->color.a = 0.2f;
    element->Show(true);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Take(), (Calls{"show", "show"}));
}

TEST_F(UIElement, WithoutCanvasGroupGraphicOrSomeAnimationsItShowsByWhatItHas)
{
    platform::SceneObject& bare = MakeElement("Bare");
    platform::Image* look = bare.GetComponent<platform::Image>();
    look->color.a = 0.0f;
    auto* fade = bare.AddComponent<FadeImageAnimation>();
    fade->_endAlpha = 1.0f;
    auto* gone = bare.AddComponent<FadeImageAnimation>();
    auto* e = bare.AddComponent<BaseUIElement>();
    // One entry never set, one destroyed below and one usable. The first two must be passed over
    // without keeping the third from playing.
    e->_showAnimations = {nullptr, gone, fade};
    world.Destroy(gone);
    engine.Frame();

    EXPECT_FALSE(e->HasCanvasGroup());
    e->Show(true);
    EXPECT_TRUE(e->IsShown());
    EXPECT_EQ(look->color.a, 1.0f);
    EXPECT_TRUE(look->raycastTarget) << "no target graphic: its flag is left alone";
}

// --- The show/hide button -----------------------------------------------------------------------

class ShowHideButton : public UIElement {
protected:
    // By now the base fixture has built the element, which starts hidden. Immediate is the default
    // for these tests, which is why the expected states say "at once".
    ShowHideButton()
    {
        switcher->_baseUIElement = element;
        switcher->_immediate = true;
    }
    // Inside the switch, which stands at (500, 0), and away from the panel.
    void Press() { Tap({550, 50}); }

    platform::SceneObject& buttonObject = MakeElement("Switch", {500, 0});
    platform::Button* button = buttonObject.AddComponent<platform::Button>();
    UIElementShowHideButton* switcher = buttonObject.AddComponent<UIElementShowHideButton>();
};

TEST_F(ShowHideButton, PressesShowHideOrToggleTheElement)
{
    struct Case {
        const char* name;
        bool toggle, hide;
        Calls events; // of three presses on a hidden element
    };
    const Case cases[] = {
        {"toggle", true, false, {"show", "state(shown, at once)", "hide", "state(hidden, at once)", "show", "state(shown, at once)"}},
        {"show: replays when shown", false, false,
         {"show", "state(shown, at once)", "show", "state(shown, at once)", "show", "state(shown, at once)"}},
        {"hide", false, true, {"hide", "state(hidden, at once)", "hide", "state(hidden, at once)", "hide", "state(hidden, at once)"}},
    };
    for (const Case& c : cases) {
        // Brings each case back to a hidden element: three toggles, for example, leave it shown.
        element->Hide(true);
        // Drops the "hide" that the reset has just recorded, so only the presses are compared.
        Take();
        switcher->_toggle = c.toggle;
        switcher->_hide = c.hide;
        Press();
        Press();
        Press();
        EXPECT_EQ(Take(), c.events) << c.name;
    }
}

TEST_F(ShowHideButton, ToggleFollowsTheLogicalStateNotTheLook)
{
    switcher->_toggle = true;
    switcher->_immediate = false;
    image->color.a = 0.0f;
    Press();
    EXPECT_TRUE(element->IsShown());
    EXPECT_LT(Alpha(), 1.0f) << "still fading in";
    // The element still looks partly transparent here. A switch that went by the look would show
    // it again instead of hiding it.
    Press();
    EXPECT_FALSE(element->IsShown());
}

TEST_F(ShowHideButton, ListensOnlyWhileEnabled_AndWithoutAnElementDoesNothing)
{
    // The button itself stays enabled, so the press happens but the switch no longer listens.
    switcher->SetEnabled(false);
    Press();
    EXPECT_EQ(Take(), Calls{});
    switcher->SetEnabled(true);
    Press();
    // A single pair of events shows that enabling again did not add a second listener.
    EXPECT_EQ(Take(), (Calls{"show", "state(shown, at once)"}));

    // The switch is still enabled and listening, so this press does reach it and has to cope with
    // the missing element.
    switcher->_baseUIElement = nullptr;
    Press();
    EXPECT_EQ(Take(), Calls{});
}

} // namespace
} // namespace Sendrik::UI::testing
