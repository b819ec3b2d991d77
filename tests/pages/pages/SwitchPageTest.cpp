// Switching from one page to another.
#include "PageFixture.h"
#include "pages/SwitchPage_ORV.h"

namespace Orvella::testing {
namespace {

// Each test starts with one page open, the other hidden, and a switch set to go from the first to
// the second.
class SwitchPage : public PageTest {
protected:
    SwitchPage()
    {
        from = MakePage("from", true);
        to = MakeHiddenPage("to");
        change = world.CreateObject("switch")->AddComponent<SwitchPage_ORV>();
        change->_hidePage = from;
        change->_showPage = to;
    }

    RecordingPage* from = nullptr;
    RecordingPage* to = nullptr;
    SwitchPage_ORV* change = nullptr;
};

TEST_F(SwitchPage, ChangePages_HidesOneAndOnlyThenShowsTheOther)
{
    change->ChangePages();
    EXPECT_TRUE(change->IsChanging());
    EXPECT_EQ(from->Status(), PageStatus_ORV::Hiding);
    // Ten frames are too few for the hiding to finish, so the second page must not have started.
    Frames(10);
    EXPECT_EQ(to->Status(), PageStatus_ORV::Hidden);
    Settle();
    EXPECT_FALSE(change->IsChanging());
    EXPECT_EQ(from->Status(), PageStatus_ORV::Hidden);
    EXPECT_EQ(to->Status(), PageStatus_ORV::Shown);
    EXPECT_EQ(Take(), (Calls{"from.OnHidden", "from.hidden", "to.OnShown", "to.shown"}));
}

TEST_F(SwitchPage, PressedAgainWhileChanging_IsIgnored)
{
    change->ChangePages();
    Frames(5);
    // These presses land while the first page is still hiding. The count below shows that they
    // neither restart the change nor queue another.
    change->ChangePages();
    change->ChangePages();
    Settle();
    EXPECT_EQ(to->startShowingCalls, 1);
    EXPECT_EQ(to->Status(), PageStatus_ORV::Shown);
}

TEST_F(SwitchPage, TheHiddenPageShownAgainMidway_AbandonsTheChange_ALaterPressWorks)
{
    struct Case {
        const char* name;
        std::initializer_list<float> durations;
        PageStatus_ORV reshown; // what the page reads right after it is shown again
    };
    // Twenty frames at 60 a second are about 0.33 s. That is short of 0.5 s, but past 0.25 s, so
    // in the second case one element is already hidden and has to be shown again, which is why the
    // page reads Showing first.
    const Case cases[] = {
        {"no element finished hiding", {0.5f}, PageStatus_ORV::Shown},
        {"one element finished hiding", {0.25f, 1.0f}, PageStatus_ORV::Showing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPage* page = MakePage("page", true, c.durations);
        change->_hidePage = page;
        // The cases share this page, and the second press of the previous case has already counted
        // a showing on it.
        to->startShowingCalls = 0;

        change->ChangePages();
        Frames(20);
        // Showing the page again cancels the hiding that the change waits for. If the change still
        // went on, both pages would end up open.
        page->StartShowing();
        EXPECT_EQ(page->Status(), c.reshown);
        Settle();
        EXPECT_FALSE(change->IsChanging());
        EXPECT_EQ(page->Status(), PageStatus_ORV::Shown);
        EXPECT_EQ(to->Status(), PageStatus_ORV::Hidden);
        EXPECT_EQ(to->startShowingCalls, 0);

        change->ChangePages();
        Settle();
        EXPECT_EQ(page->Status(), PageStatus_ORV::Hidden);
        EXPECT_EQ(to->Status(), PageStatus_ORV::Shown);
        // Puts the shared page back to Hidden, where the next case expects it to stay after its
        // abandoned change.
        to->StartHiding();
        Settle();
    }
}

TEST_F(SwitchPage, Disabled_ClearsTheChangingFlag)
{
    change->ChangePages();
    change->SetEnabled(false);
    // No frame runs in between: the flag is cleared by the disabling itself. Left set, it would
    // make later presses be ignored.
    EXPECT_FALSE(change->IsChanging());
}

TEST_F(SwitchPage, MissingPages_AreSkipped)
{
    change->_hidePage.Reset();
    change->ChangePages();
    EXPECT_EQ(to->Status(), PageStatus_ORV::Showing) << "nothing to wait for";
    EXPECT_FALSE(change->IsChanging());
    Settle();

    // The page shown by the first half now becomes the one to hide, with none to follow it.
    change->_hidePage = to;
    change->_showPage.Reset();
    change->ChangePages();
    Settle();
    EXPECT_EQ(to->Status(), PageStatus_ORV::Hidden);
    EXPECT_FALSE(change->IsChanging());
}

} // namespace
} // namespace Orvella::testing
