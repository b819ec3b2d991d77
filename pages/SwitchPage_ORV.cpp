#include "pages/SwitchPage_ORV.h"

namespace Orvella {

void SwitchPage_ORV::ChangePages()
{
    if (_isChanging) return;
    StartRoutine(ChangeRoutine());
}

platform::Routine SwitchPage_ORV::ChangeRoutine()
{
    _isChanging = true;
    if (Page_ORV* hide = _hidePage.Get()) hide->StartHiding();
    co_await platform::WaitUntil([this] { return HidePageStatus() != PageStatus_ORV::Hiding; });
    if (HidePageStatus() != PageStatus_ORV::Hidden) {
        // Something showed the page again: the change is given up. A page whose elements had not
        // finished hiding reads Shown at once rather than Showing, so both count.
        _isChanging = false;
        StopAllRoutines();
        co_return;
    }
    if (Page_ORV* show = _showPage.Get()) show->StartShowing();
    _isChanging = false;
}

PageStatus_ORV SwitchPage_ORV::HidePageStatus() const
{
    // A page that is gone is as good as hidden.
    const Page_ORV* hide = _hidePage.Get();
    return hide ? hide->Status() : PageStatus_ORV::Hidden;
}

} // namespace Orvella
