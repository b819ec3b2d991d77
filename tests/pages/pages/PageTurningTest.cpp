// Turning through an ordered set of pages.
#include <vector>

#include "PageFixture.h"
#include "pages/PageTurning_ORV.h"

namespace Orvella::testing {
namespace {

// Makes pages that start open and a turning over them, so a test begins with pages for the turning
// to close on start. Settle runs the changes out; Frames stops partway through one.
class PageTurning : public PageTest {
protected:
    // Configured before it is created, as a scene would have it.
    PageTurning_ORV* MakeTurning(const std::vector<RecordingPage*>& pages, bool closeAllOnStart = true)
    {
        // The object is inactive while the component is added and filled, so activating it at the
        // end starts the turning with its pages and flag already set.
        platform::SceneObject* object = world.CreateObject("turning");
        object->SetActive(false);
        auto* turning = object->AddComponent<PageTurning_ORV>();
        turning->_closeAllOnStart = closeAllOnStart;
        for (RecordingPage* page : pages) turning->_pages.emplace_back(page);
        object->SetActive(true);
        return turning;
    }

    std::vector<RecordingPage*> MakePages(int count)
    {
        std::vector<RecordingPage*> pages;
        // The names page0, page1 and so on match the indices, which lets the recorded calls be
        // read against CurrentPageIndex.
        for (int i = 0; i < count; ++i) pages.push_back(MakePage("page" + std::to_string(i), true));
        return pages;
    }

    // The indices of the pages that read Shown.
    static std::vector<int> ShownPages(const std::vector<RecordingPage*>& pages)
    {
        std::vector<int> shown;
        for (size_t i = 0; i < pages.size(); ++i) {
            // A page still Showing or Hiding is left out, so comparing the result with a single
            // index also proves that the change has finished.
            if (pages[i]->Status() == PageStatus_ORV::Shown) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
};

TEST_F(PageTurning, CloseAllOnStart_HidesEveryOpenPage_EvenUnusedOnes)
{
    // The false pass is the control: the pages stay Shown and uninitialized, so in the true pass
    // it is the closing that initializes them.
    for (const bool closeAllOnStart : {true, false}) {
        SCOPED_TRACE(closeAllOnStart);
        const std::vector<RecordingPage*> pages = MakePages(2);
        MakeTurning(pages, closeAllOnStart);
        Settle();
        for (RecordingPage* page : pages) {
            EXPECT_EQ(page->Status(), closeAllOnStart ? PageStatus_ORV::Hidden : PageStatus_ORV::Shown);
            EXPECT_EQ(page->IsInitialized(), closeAllOnStart);
            world.Destroy(&page->Owner());
        }
        Frames(1);
    }
}

TEST_F(PageTurning, ThreePages_NextAndPreviousWrapAround_EachShownOnlyOnceTheOthersAreHidden)
{
    const std::vector<RecordingPage*> pages = MakePages(3);
    PageTurning_ORV* turning = MakeTurning(pages);
    Settle();
    struct Step {
        bool next;
        int shown;
    };
    // The index starts at 0 with that page closed, so the first next opens page 1, not page 0.
    // Next from 2 wraps to 0, and previous from 0 wraps to 2.
    const Step steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
    // While this is -1 no page is open, so the first step has nothing to wait for and skips the
    // check made partway.
    int previous = -1;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << (step.next ? "next" : "previous") << " to " << step.shown);
        if (step.next) turning->ShowNextPage();
        else turning->ShowPreviousPage();
        EXPECT_EQ(turning->CurrentPageIndex(), step.shown) << "the index moves at the call";
        if (previous >= 0) {
            Frames(5);
            EXPECT_EQ(pages[static_cast<size_t>(previous)]->Status(), PageStatus_ORV::Hiding);
            EXPECT_EQ(pages[static_cast<size_t>(step.shown)]->Status(), PageStatus_ORV::Hidden)
                << "waits for the others";
        }
        Settle();
        EXPECT_EQ(ShownPages(pages), std::vector<int>{step.shown});
        previous = step.shown;
    }
}

TEST_F(PageTurning, NextTwiceQuickly_AdvancesByTwo_AndShowsOnlyTheSecond)
{
    const std::vector<RecordingPage*> pages = MakePages(3);
    PageTurning_ORV* turning = MakeTurning(pages);
    Settle();
    turning->ShowNextPage(); // page 1 open
    Settle();
    // Empties the record, so the comparison at the end starts with page 1 being hidden.
    Take();

    turning->ShowNextPage();
    Frames(3);
    // Page 1 is still hiding and page 2 still waiting for it. The index goes from 1 to 2 to 0, and
    // page 2 must lose its turn without ever starting to show.
    turning->ShowNextPage();
    Settle();
    EXPECT_EQ(turning->CurrentPageIndex(), 0);
    EXPECT_EQ(ShownPages(pages), std::vector<int>{0});
    EXPECT_EQ(pages[2]->startShowingCalls, 0);
    EXPECT_EQ(Take(), (Calls{"page1.OnHidden", "page1.hidden", "page0.OnShown", "page0.shown"}));
}

TEST_F(PageTurning, OnePage_NextShowsItAgain)
{
    const std::vector<RecordingPage*> pages = MakePages(1);
    PageTurning_ORV* turning = MakeTurning(pages);
    Settle();
    turning->ShowNextPage();
    Settle();
    EXPECT_EQ(turning->CurrentPageIndex(), 0);
    EXPECT_EQ(pages[0]->Status(), PageStatus_ORV::Shown);
}

TEST_F(PageTurning, NoPages_NextAndPreviousWarnAndDoNothing)
{
    PageTurning_ORV* turning = MakeTurning({});
    // Both turns log the warning and CloseAll does not, so three calls leave a count of two.
    turning->ShowNextPage();
    turning->ShowPreviousPage();
    turning->CloseAll();
    Settle();
    EXPECT_EQ(turning->CurrentPageIndex(), 0);
    EXPECT_EQ(engine.Captured().Count("has no pages to turn"), 2u);
}

} // namespace
} // namespace Orvella::testing
