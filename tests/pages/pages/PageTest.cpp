// A page's states and transitions, its hooks and events, and its elements.
#include <functional>

#include "PageFixture.h"
#include "pages/FadeElement_ORV.h"

namespace Orvella::testing {
namespace {

using Pages = PageTest;

// The root's own element comes first, then those of its children. An inactive object hides neither
// its own element nor those below it.
TEST_F(Pages, Initialize_FindsEveryElementBelowInHierarchyOrder_InactiveOnesToo)
{
    platform::SceneObject* root = world.CreateObject("page");
    auto* own = root->AddComponent<FadeElement_ORV>();
    platform::SceneObject* first = world.CreateObject("first", root);
    platform::SceneObject* off = world.CreateObject("off", root);
    off->SetActive(false);
    auto* a = first->AddComponent<ScaleElement_ORV>();
    auto* b = off->AddComponent<ScaleElement_ORV>();
    auto* c = world.CreateObject("deeper", off)->AddComponent<ScaleElement_ORV>();
    auto* page = root->AddComponent<Page_ORV>();

    page->Initialize();
    // Stops the test on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(page->Elements().size(), 4u);
    const BaseElement_ORV* expected[] = {own, a, b, c};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(page->Elements()[i].Get(), expected[i]) << i;
    EXPECT_TRUE(page->IsInitialized());
}

// The third case separates the object's own flag from its state in the hierarchy: a page that is
// on under a parent that is off still counts as Shown.
TEST_F(Pages, Initialize_StatusFromTheObjectsOwnActiveFlag_ShownBefore_CanvasGroupAddedWhenMissing)
{
    struct Case {
        bool active;
        bool parentActive;
        PageStatus_ORV expected;
    };
    const Case cases[] = {
        {true, true, PageStatus_ORV::Shown},
        {false, true, PageStatus_ORV::Hidden},
        {true, false, PageStatus_ORV::Shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << ", parent active " << c.parentActive);
        platform::SceneObject* parent = world.CreateObject("parent");
        parent->SetActive(c.parentActive);
        platform::SceneObject* object = world.CreateObject("page", parent);
        object->SetActive(c.active);
        auto* page = object->AddComponent<Page_ORV>();
        EXPECT_EQ(page->Status(), PageStatus_ORV::Shown) << "before it is initialised";
        page->Initialize();
        EXPECT_EQ(page->Status(), c.expected);
        EXPECT_NE(object->GetComponent<platform::CanvasGroup>(), nullptr);
    }
}

TEST_F(Pages, StartingTheStateItIsInOrHeadingFor_ChangesNothing)
{
    struct Case {
        const char* name;
        // A function, so that each page is built when its case runs. Building them all with the
        // table would mix their tweens and calls.
        std::function<RecordingPage*()> setUp;
        bool show; // StartShowing, else StartHiding
    };
    const Case cases[] = {
        {"shown (an active page used for the first time), show", [this] { return MakePage("p", true); }, true},
        {"showing, show",
         [this] {
             RecordingPage* page = MakeHiddenPage("p");
             page->StartShowing();
             Frames(5);
             return page;
         },
         true},
        {"hidden, hide", [this] { return MakeHiddenPage("p"); }, false},
        {"hiding, hide",
         [this] {
             RecordingPage* page = MakePage("p", true);
             page->StartHiding();
             Frames(5);
             return page;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPage* page = c.setUp();
        // Drops what the setup itself recorded, so the check below sees only the repeated call.
        Take();
        const PageStatus_ORV before = page->Status();
        // Taken as a baseline because the two cases in mid-transition already have a tween
        // running.
        const size_t tweens = engine.GetTweens().ActiveCount();
        const bool active = page->Owner().ActiveSelf();
        if (c.show) page->StartShowing();
        else page->StartHiding();
        EXPECT_EQ(page->Status(), before);
        EXPECT_EQ(engine.GetTweens().ActiveCount(), tweens) << "no element was told anything";
        EXPECT_EQ(page->Owner().ActiveSelf(), active);
        EXPECT_EQ(Take(), Calls{});
        // Clears the page away before the next case. Destruction needs a frame to be carried out,
        // and Settle provides it and lets any tween run out.
        world.Destroy(&page->Owner());
        Settle();
    }
}

// The elements take 30 and 60 frames. Checking at frame 45 falls between the two, where a page
// that followed its first element would already have changed.
TEST_F(Pages, HideThenShow_WaitsForTheSlowestElement_HooksBeforeEvents)
{
    RecordingPage* page = MakePage("p", true, {0.5f, 1.0f});

    page->StartHiding();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hiding);
    EXPECT_FALSE(Interactable(*page));
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 2u) << "both elements told inside the call";
    Frames(45); // the quicker element is hidden, the slower is not
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hiding);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    Settle();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    // The object is switched off only once the slower element has arrived; doing it sooner would
    // cut that element's animation short.
    EXPECT_FALSE(page->Owner().ActiveSelf());
    EXPECT_EQ(Take(), (Calls{"p.OnHidden", "p.hidden"}));

    page->StartShowing();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Showing);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    Frames(45);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Showing);
    EXPECT_FALSE(Interactable(*page)) << "during Showing it keeps the flag it had";
    Settle();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
    EXPECT_TRUE(Interactable(*page));
    EXPECT_EQ(Take(), (Calls{"p.OnShown", "p.shown"}));
}

// With no element to wait for, each call runs its whole transition, hook and event included,
// before it returns. Callers must expect their handlers to run inside StartShowing or StartHiding.
TEST_F(Pages, WithoutElements_HidingAndShowingCompleteInsideTheCall)
{
    RecordingPage* page = MakePage("p", true, {});
    page->StartHiding();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    EXPECT_FALSE(page->Owner().ActiveSelf());
    page->StartShowing();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    EXPECT_TRUE(Interactable(*page));
    EXPECT_EQ(Take(), (Calls{"p.OnHidden", "p.hidden", "p.OnShown", "p.shown"}));
}

// The page reads Hidden from its inactive object, but its element still reads Shown, as a new one
// does. The page waits for that status and not for the tween, so it finds everything arrived at
// once.
TEST_F(Pages, ShowingAFreshPage_FinishesAtOnceWhileItsElementsStillAnimate)
{
    RecordingPage* page = MakePage("p", false);
    page->StartShowing();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown) << "its elements have never been hidden";
    EXPECT_EQ(Take(), (Calls{"p.OnShown", "p.shown"}));
    Frames(1);
    const platform::SceneObject& part = *page->Owner().Children().at(0);
    EXPECT_LT(part.LocalScale().x, 1.0f) << "the show animation still plays";
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 1u);
}

// The hide is replaced before any frame runs, so the element never leaves Shown and the page has
// nothing to wait for. Settling afterwards shows that no leftover of the hide switches the object
// off.
TEST_F(Pages, HideThenShowInOneFrame_EndsShownAndActive_NeverHidden)
{
    RecordingPage* page = MakePage("p", true);
    page->StartHiding();
    page->StartShowing();
    Settle();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    EXPECT_TRUE(Interactable(*page));
    EXPECT_EQ(Take(), (Calls{"p.OnShown", "p.shown"}));
    EXPECT_FLOAT_EQ(page->Owner().Children().at(0)->LocalScale().x, 1.0f);
}

TEST_F(Pages, HidingMidwayThroughAShow_EndsHiddenAtOnce_ItsElementsNeverFinishedShowing)
{
    // The interrupted show tweens never completed, so the elements still read Hidden.
    RecordingPage* page = MakeHiddenPage("p");
    page->StartShowing();
    // 10 of the 30 frames the show needs, so it is well short of completing.
    Frames(10);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Showing);
    page->StartHiding();
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
    EXPECT_FALSE(page->Owner().ActiveSelf());
    EXPECT_FALSE(Interactable(*page));
    // Gives the interrupted show time to report itself late; the list must hold the hide alone.
    Settle();
    EXPECT_EQ(Take(), (Calls{"p.OnHidden", "p.hidden"}));
}

// The second element would need 5 s, or 300 frames. Only 70 run in all, enough for the first
// element's 30, so the page can be Hidden by then only if it no longer waits for the destroyed
// one.
TEST_F(Pages, AnElementDestroyedMidTransition_CountsAsArrived)
{
    RecordingPage* page = MakePage("p", true, {0.5f, 5.0f});
    page->StartHiding();
    Frames(10);
    world.Destroy(page->Owner().Children().at(1)->GetComponent<ScaleElement_ORV>());
    Frames(60);
    EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
}

} // namespace
} // namespace Orvella::testing
