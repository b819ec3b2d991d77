#pragma once
// Hides one page and then shows another.
//   SwitchPage_ORV - ChangePages starts hiding the hide page and, once it is Hidden, starts
//                    showing the show page; a press while a change runs is ignored
//
// If something starts showing the hide page again during the change (it reads Showing, or
// Shown when its elements had not finished hiding), the change is abandoned and the show page
// is not shown. The change is a routine of this component, so the component
// must not sit inside the hide page: switching that page's object off would end the change with
// it. Disabling the component clears the changing flag. ChangePages is meant to be bound to a
// button.

#include "core/Component.h"
#include "core/Object.h"
#include "pages/Page_ORV.h"
#include "routines/Routine.h"

namespace Orvella {

class SwitchPage_ORV : public platform::ComponentOf<SwitchPage_ORV> {
public:
    // --- Configuration ---
    platform::Ref<Page_ORV> _showPage; // shown once the other is hidden; none shows nothing
    platform::Ref<Page_ORV> _hidePage; // hidden first; none goes straight to showing

    // --- State ---
    bool IsChanging() const { return _isChanging; }

    // --- Operations ---
    void ChangePages();

protected:
    void OnBecameDisabled() override { _isChanging = false; }

private:
    platform::Routine ChangeRoutine();
    PageStatus_ORV HidePageStatus() const;

    bool _isChanging = false;
};

} // namespace Orvella
