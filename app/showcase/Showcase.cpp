/*
 * Builds a two-page demo scene in code and wires its page changes. One builder makes both pages
 * from a description of names, texts and colours, handing back the page and its button. The scene
 * builder calls it twice, puts the second page into its hidden state, then adds the switches,
 * which need both pages, and the loggers. From then on a button click runs a switch, which changes
 * the pages.
 */
#include "showcase/Showcase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "pages/FadeElement_ORV.h"
#include "pages/Page_ORV.h"
#include "pages/RectMoveElement_ORV.h"
#include "pages/RotationElement_ORV.h"
#include "pages/ScaleElement_ORV.h"
#include "pages/SwitchPage_ORV.h"
#include "UiParts.h"
#include "showcase/ShowcasePageLog.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::World;

// How one page looks and where its button sits.
struct PageLook {
    // Names the panel object and so starts the paths scenarios use, such as
    // Canvas/PageA/NextButton; the log prints it too, so a rename must reach those scenarios.
    std::string name;
    std::string title;
    std::string body;
    Color backdrop;
    Color accent;
    std::string buttonName;
    std::string buttonText;
    bool buttonOnRight = true;
};

// The page and its four animated parts; returns the page's button.
platform::Button* BuildPage(World& world, SceneObject& canvas, const PageLook& look, Orvella::Page_ORV*& page)
{
    const Color ink{0.13f, 0.17f, 0.20f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};

    SceneObject& panel = AddFill(world, look.name, canvas)->Owner();
    AddImage(panel, look.backdrop, true); // the page takes the touches that miss its controls
    panel.AddComponent<platform::CanvasGroup>();
    auto* fade = panel.AddComponent<Orvella::FadeElement_ORV>();
    fade->_easy = platform::Ease::InOutSine;
    page = panel.AddComponent<Orvella::Page_ORV>();

    SceneObject& title = AddRect(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -48.0f}, {900.0f, 96.0f})->Owner();
    AddText(title, look.title, 60.0f, ink);
    auto* slide = title.AddComponent<Orvella::RectMoveElement_ORV>();
    // At rest the title reaches at most 48 + 96 = 144 units below the top edge, so an offset of
    // 200 upwards takes it wholly off screen.
    slide->_showOffset = slide->_hideOffset = {0.0f, 200.0f};
    slide->_showEasy = platform::Ease::OutCubic;
    slide->_hideEasy = platform::Ease::InCubic;
    slide->SetShowDelay(0.1f);

    // Narrow enough that the badge on its corner stays on a portrait screen, 720 units across.
    SceneObject& card = AddRect(world, "Card", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 320.0f})->Owner();
    AddImage(card, {1.0f, 1.0f, 1.0f, 0.92f}, false);
    AddText(AddFill(world, "Body", card, 40.0f)->Owner(), look.body, 30.0f, ink);
    auto* pop = card.AddComponent<Orvella::ScaleElement_ORV>();
    pop->_showStartScale = {0.2f, 0.2f, 1.0f};
    // OutBack runs past its end value before settling, so the card briefly grows beyond full size;
    // InBack swells it a little before it shrinks.
    pop->_showEase = platform::Ease::OutBack;
    pop->_hideEase = platform::Ease::InBack;
    pop->SetShowDelay(0.15f);

    // A diamond on the card's upper left corner: its resting angle is 45 degrees.
    SceneObject& badge = AddRect(world, "Badge", panel, {0.5f, 0.5f}, {-280.0f, 160.0f}, {110.0f, 110.0f})->Owner();
    // The centre lies on the card's corner, half of 560 and 320 away. Turned by 45 degrees, the
    // 110 square reaches about 78 units each way, so its left tip is near -358, just inside the
    // -360 edge of a 720 wide screen.
    badge.SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 45.0f))));
    AddImage(badge, {0.98f, 0.78f, 0.25f, 1.0f}, false);
    auto* spin = badge.AddComponent<Orvella::RotationElement_ORV>();
    spin->_showRotateZOffset = 360.0f;
    spin->_hideRotateZOffset = -180.0f;
    spin->_showEasy = platform::Ease::OutCubic;
    spin->_hideEase = platform::Ease::InCubic;
    spin->SetShowDelay(0.2f);

    // These two mirror the layout: a right-hand button (1, -1) rests 64 units in from the right
    // edge, a left-hand one (0, +1) 64 units in from the left.
    const float side = look.buttonOnRight ? 1.0f : 0.0f;
    const float inward = look.buttonOnRight ? -1.0f : 1.0f;
    SceneObject& buttonObject =
        AddRect(world, look.buttonName, panel, {side, 0.0f}, {inward * 64.0f, 64.0f}, {280.0f, 96.0f})->Owner();
    AddImage(buttonObject, look.accent, true);
    auto* button = buttonObject.AddComponent<platform::Button>();
    AddText(AddFill(world, "Label", buttonObject)->Owner(), look.buttonText, 36.0f, white);
    auto* enter = buttonObject.AddComponent<Orvella::RectMoveElement_ORV>();
    // Points away from the middle: +420 on the right, -420 on the left. Margin and width together
    // are 64 + 280 = 344, so the button starts wholly off screen.
    enter->_showOffset = enter->_hideOffset = {-inward * 420.0f, 0.0f};
    enter->_showEasy = platform::Ease::OutBack;
    enter->_hideEasy = platform::Ease::InQuad;
    // The delays climb from 0.1 for the title through 0.15 and 0.2 to 0.3 here, so the button
    // comes in last.
    enter->SetShowDelay(0.3f);
    return button;
}

// A switch outside both pages: hiding a page switches its object off, and the change with it.
Orvella::SwitchPage_ORV* AddSwitch(World& world, SceneObject& parent, const std::string& name, Orvella::Page_ORV* hide,
                                   Orvella::Page_ORV* show, platform::Button& button)
{
    auto* change = world.CreateObject(name, &parent)->AddComponent<Orvella::SwitchPage_ORV>();
    change->_hidePage = hide;
    change->_showPage = show;
    // The callback holds a Ref, not the raw pointer, so a click after the switch is destroyed does
    // nothing.
    button.onClick.Add([target = platform::Ref<Orvella::SwitchPage_ORV>(change)] {
        if (Orvella::SwitchPage_ORV* switcher = target.Get()) switcher->ChangePages();
    });
    return change;
}

void BuildShowcase(platform::SceneBuild& build)
{
    World& world = build.world;
    SceneObject& canvas = *world.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    AddImage(AddFill(world, "Backdrop", canvas)->Owner(), {0.11f, 0.14f, 0.18f, 1.0f}, false);

    Orvella::Page_ORV* pageA = nullptr;
    Orvella::Page_ORV* pageB = nullptr;
    platform::Button* next = BuildPage(world, canvas,
                                       {"PageA", "Meadow", "Page A: everything here arrived with its own animation.",
                                        {0.86f, 0.93f, 0.80f, 1.0f}, {0.33f, 0.62f, 0.35f, 1.0f}, "NextButton", "Next",
                                        true},
                                       pageA);
    platform::Button* back = BuildPage(world, canvas,
                                       {"PageB", "Lagoon", "Page B: tap Back to switch to the first page again.",
                                        {0.80f, 0.90f, 0.96f, 1.0f}, {0.20f, 0.48f, 0.72f, 1.0f}, "BackButton", "Back",
                                        false},
                                       pageB);

    // Page B starts as a hidden page rests: switched off, see-through, untouchable, its parts
    // hidden, so that its first show plays as every later one does.
    SceneObject& panelB = pageB->Owner();
    panelB.SetActive(false);
    // Used without a null test because BuildPage gives each panel its CanvasGroup.
    auto* groupB = panelB.GetComponent<platform::CanvasGroup>();
    groupB->alpha = 0.0f;
    groupB->interactable = false;
    // Both pages read their real status from the start (an unused page reads Shown).
    pageA->Initialize();
    pageB->Initialize();
    for (const auto& element : pageB->Elements()) element->SetStatus(Orvella::ElementStatus_ORV::Hidden);

    SceneObject& switches = *world.CreateObject("Switches");
    // Each button hides the page it sits on and shows the other, so the pairs must stay crossed.
    AddSwitch(world, switches, "ToPageB", pageA, pageB, *next);
    AddSwitch(world, switches, "ToPageA", pageB, pageA, *back);

    SceneObject& log = *world.CreateObject("PageLog");
    log.AddComponent<ShowcasePageLog>()->_page = pageA;
    log.AddComponent<ShowcasePageLog>()->_page = pageB;
}

} // namespace

void RegisterShowcaseScene(World& world)
{
    world.RegisterScene("Showcase", BuildShowcase);
}

} // namespace app
