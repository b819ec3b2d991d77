// Buttons, toggles, canvas groups, images and materials.
#include <functional>
#include <memory>
#include <utility>

#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Material.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace platform::testing {
namespace {

// Builds a fresh canvas with a button over 0 to 100 on both axes and a toggle to its right, then
// taps them at screen points or sets their state directly. The handlers added in the constructor
// append words to calls, and Take hands the record to the expectation. Tests that call Take
// repeatedly expect just the words added since the previous call. The later tests leave input
// aside and read back the results of nested groups, image fill and shared materials.
class Controls : public UiTest {
protected:
    Controls()
    {
        button = MakeTarget("Button", root, {0, 0}, {100, 100})->Owner().AddComponent<Button>();
        button->onClick.Add([this] { calls.push_back("clicked"); });
        toggle = MakeTarget("Toggle", root, {200, 0}, {100, 100})->Owner().AddComponent<Toggle>();
        toggle->onValueChanged.Add([this](bool on) { calls.push_back(on ? "on" : "off"); });
    }

    Canvas* canvas = MakeCanvas("Canvas");
    // Bound through canvas, so it must stay declared after it. Both are ready before the
    // constructor body runs, which needs root as the parent of the controls.
    SceneObject& root = canvas->Owner();
    Button* button = nullptr;
    Toggle* toggle = nullptr;
};

TEST_F(Controls, AButtonRaisesOnClickOncePerClick)
{
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(Take(), (Calls{"clicked", "clicked"}));
}

TEST_F(Controls, AClickOnAChildGraphicReachesTheButton)
{
    // The label has no handler of its own. With its 20 × 20 rectangle centred in the button it
    // covers (50, 50) and is hit first, so the click has to travel up to the parent's Button.
    Text* label = world.CreateObject("Label", &button->Owner())->AddComponent<Text>();
    label->Owner().AddComponent<RectTransform>()->sizeDelta = {20, 20};
    ASSERT_EQ(HitNames({50, 50}).front(), "Label");
    Tap({50, 50});
    EXPECT_EQ(Take(), Calls{"clicked"});
}

TEST_F(Controls, NotInteractable_ClicksAreIgnoredButStillBlocked)
{
    // A second button under the first one, to see that clicks don't fall through.
    Canvas* below = MakeCanvas("Below", -1);
    // Covers the same square as the first button on a canvas sorted beneath it. A click that fell
    // through would record "under" and break the empty expectation below.
    Button* under = MakeTarget("Under", below->Owner(), {0, 0}, {100, 100})->Owner().AddComponent<Button>();
    under->onClick.Add([this] { calls.push_back("under"); });

    struct Case {
        const char* name;
        std::function<void()> change, undo;
    };
    CanvasGroup* group = root.AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"flag off", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"component disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"group above not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
    };
    // Undoing inside the loop proves the change is reversible and also gives the next case a
    // working button to start from.
    for (const Case& c : cases) {
        c.change();
        Tap({50, 50});
        EXPECT_EQ(Take(), Calls{}) << c.name;
        c.undo();
        Tap({50, 50});
        EXPECT_EQ(Take(), Calls{"clicked"}) << c.name << ", undone";
    }
}

TEST_F(Controls, ToggleRaisesValueChangedOnlyOnAChange)
{
    ASSERT_TRUE(toggle->IsOn());
    // Starting from on, the calls give: no change, "off", no change, a silent switch to on, no
    // change, "off". The silent call still alters the state, which is why the last call counts as
    // a change again.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(Take(), (Calls{"off", "off"}));
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(Controls, AClickFlipsAnInteractableToggle)
{
    Tap({250, 50});
    Tap({250, 50});
    EXPECT_EQ(Take(), (Calls{"off", "on"}));

    // The two taps above left the toggle on, so a tap that got through would record "off" and
    // clear IsOn.
    toggle->interactable = false;
    Tap({250, 50});
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(Controls, TheToggleGraphicShowsWhileOn)
{
    Image* mark = MakeTarget("Mark", toggle->Owner(), {0, 0}, {10, 10});
    mark->SetEnabled(false);
    SceneObject* holder = world.CreateObject("Holder");
    // Deactivated before the toggle is added, so that graphic is already assigned when the toggle
    // first comes alive. The mark starts disabled to make the correction on activation visible.
    holder->SetActive(false);
    Toggle* fresh = holder->AddComponent<Toggle>();
    fresh->graphic = mark;
    holder->SetActive(true); // created now: the mark is brought in line with isOn
    EXPECT_TRUE(mark->Enabled());

    fresh->SetIsOn(false);
    EXPECT_FALSE(mark->Enabled());
    // Without notify silences the event but not the graphic, which has to follow the state on both
    // paths.
    fresh->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->Enabled());
}

TEST_F(Controls, CanvasGroupsNest_AlphaMultiplies_FlagsAndDown)
{
    SceneObject* outer = world.CreateObject("Outer", &root);
    SceneObject* inner = world.CreateObject("Inner", outer);
    Image* image = MakeTarget("Image", *inner, {0, 0}, {10, 10});
    image->color.a = 0.8f;
    CanvasGroup* a = outer->AddComponent<CanvasGroup>();
    CanvasGroup* b = inner->AddComponent<CanvasGroup>();
    a->alpha = 0.5f;
    b->alpha = 0.5f;
    // The image's own alpha is multiplied by both groups: 0.8 × 0.5 × 0.5 = 0.2. Asking for outer
    // itself gives 0.5, since groups further down do not count.
    EXPECT_FLOAT_EQ(image->VisibleAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*outer), 0.5f);
    a->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->VisibleAlpha(), 0.4f) << "a disabled group counts for nothing";
    a->SetEnabled(true);

    struct Case {
        bool outer, inner, expected;
    };
    // Flags combine as a logical and up the hierarchy, so an inner group cannot switch back on
    // what an outer one has switched off. The outer object answers with its own flag, whatever the
    // inner group says.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        a->interactable = a->blocksRaycasts = c.outer;
        b->interactable = b->blocksRaycasts = c.inner;
        EXPECT_EQ(IsInteractableInHierarchy(image->Owner()), c.expected) << c.outer << c.inner;
        EXPECT_EQ(BlocksRaycastsInHierarchy(image->Owner()), c.expected) << c.outer << c.inner;
        EXPECT_EQ(IsInteractableInHierarchy(*outer), c.outer);
    }
}

TEST_F(Controls, ImageFillIsClamped)
{
    Image* image = button->Owner().GetComponent<Image>();
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected) << set;
    }
}

TEST_F(Controls, CopiesShareTheirMaterial_UntilGivenTheirOwn)
{
    Image* original = button->Owner().GetComponent<Image>();
    original->material->SetFloat("_GrayscaleAmount", 0.0f);
    InstantiateOptions options;
    options.parent = &root;
    SceneObject* copy = world.Instantiate(button->Owner(), options);
    Image* copied = copy->GetComponent<Image>();
    // Compares the pointers, so the copy refers to the very same material object and a change
    // through either image would show in both.
    ASSERT_EQ(copied->material, original->material);

    // Replaces the copy's pointer with a duplicate of the material. From here on setting 1 on the
    // copy leaves the original at 0.
    copied->material = std::make_shared<Material>(*copied->material);
    copied->material->SetFloat("_GrayscaleAmount", 1.0f);
    EXPECT_FLOAT_EQ(original->material->GetFloat("_GrayscaleAmount"), 0.0f);
    EXPECT_FLOAT_EQ(copied->material->GetFloat("_GrayscaleAmount"), 1.0f);
    EXPECT_FALSE(copied->material->HasFloat("_Other"));
    // For a name that was not set, the second argument comes back as the fallback.
    EXPECT_FLOAT_EQ(copied->material->GetFloat("_Other", 7.0f), 7.0f);
}

} // namespace
} // namespace platform::testing
