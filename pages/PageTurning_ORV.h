#pragma once
// Flips through an ordered set of pages one at a time.
//   PageTurning_ORV - next and previous (wrapping around) close every open page, wait until all
//                     are hidden and then show the one turned to; CloseAll only closes
//
// The index moves at the moment of the call, so pressing next twice quickly advances by two and
// shows only the second page. It starts at 0 and moves before showing: the first ShowNextPage
// shows the page at index 1 (index 0 when there is only one). With no pages to turn, next and
// previous log a warning and do nothing. The operations are meant to be bound to buttons.

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "pages/Page_ORV.h"
#include "routines/Routine.h"

namespace Orvella {

class PageTurning_ORV : public platform::ComponentOf<PageTurning_ORV> {
public:
    // --- Configuration ---
    bool _closeAllOnStart = true;                // CloseAll when created
    std::vector<platform::Ref<Page_ORV>> _pages; // in turning order; at least one

    // --- State ---
    int CurrentPageIndex() const { return _currentPageIndex; }

    // --- Operations ---
    void ShowNextPage();
    void ShowPreviousPage();
    // Starts hiding every page that reads Shown or Showing (an unused page reads Shown), in order.
    void CloseAll();

protected:
    void OnCreated() override;

private:
    // Stops the running turn and starts one that moves the index by `step`.
    void Turn(int step);
    platform::Routine TurnRoutine(int step);
    Page_ORV* PageAt(int index) const;
    bool AllPagesHidden() const;

    platform::RoutineHandle _actionCoroutine;
    int _currentPageIndex = 0;
};

} // namespace Orvella
