/*
 * Runs every turn through one coroutine handle, so a new request replaces a turn that is still
 * waiting. A turn closes the open pages, moves the index, then polls the pages' statuses until it
 * can show the target. The index is kept when a turn is stopped, which is why quick presses add
 * up.
 */
#include "pages/PageTurning_ORV.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace Orvella {

void PageTurning_ORV::ShowNextPage()
{
    Turn(1);
}

void PageTurning_ORV::ShowPreviousPage()
{
    Turn(-1);
}

void PageTurning_ORV::CloseAll()
{
    for (const auto& ref : _pages) {
        Page_ORV* page = ref.Get();
        if (page && (page->Status() == PageStatus_ORV::Shown || page->Status() == PageStatus_ORV::Showing)) {
            page->StartHiding();
        }
    }
}

void PageTurning_ORV::OnCreated()
{
    if (_closeAllOnStart) CloseAll();
}

void PageTurning_ORV::Turn(int step)
{
    if (_pages.empty()) {
        GetWorld().GetLog().Warning("Orvella -> PageTurning_ORV -> '" + Owner().Path() + "' has no pages to turn.");
        return;
    }
    StopRoutine(_actionCoroutine);
    _actionCoroutine = StartRoutine(TurnRoutine(step));
}

platform::Routine PageTurning_ORV::TurnRoutine(int step)
{
    CloseAll();
    const int count = static_cast<int>(_pages.size());
    _currentPageIndex += step;
    // With three pages, 2 + 1 = 3 wraps to 0 and 0 - 1 = -1 wraps to 2. One check each way is
    // enough because the step is only ever 1 or -1.
    if (_currentPageIndex >= count) _currentPageIndex = 0;
    if (_currentPageIndex < 0) _currentPageIndex = count - 1;
    co_await platform::WaitUntil([this] { return AllPagesHidden(); });
    if (Page_ORV* page = PageAt(_currentPageIndex)) page->StartShowing();
}

Page_ORV* PageTurning_ORV::PageAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<size_t>(index)].Get();
}

bool PageTurning_ORV::AllPagesHidden() const
{
    return std::all_of(_pages.begin(), _pages.end(), [](const platform::Ref<Page_ORV>& ref) {
        const Page_ORV* page = ref.Get();
        // A reference without a page counts as hidden, so it cannot hold up a turn.
        return !page || page->Status() == PageStatus_ORV::Hidden;
    });
}

} // namespace Orvella
