/*
 * Drives a page's elements together: a start call sets the status, replaces the running routine,
 * and the new routine tells the elements to move and polls until all have arrived. Both directions
 * share one routine handle, so only the latest request can finish the transition.
 */
#include "pages/Page_ORV.h"

#include <algorithm>

#include "core/SceneObject.h"

namespace Orvella {

void Page_ORV::Initialize()
{
    platform::CanvasGroup* group = Owner().GetComponent<platform::CanvasGroup>();
    _canvasGroup = group ? group : Owner().AddComponent<platform::CanvasGroup>();
    // Cleared so that calling Initialize again does not list elements twice.
    _uiElements.clear();
    for (BaseElement_ORV* element : Owner().GetComponentsInChildren<BaseElement_ORV>(true)) {
        _uiElements.emplace_back(element);
    }
    // A page that begins inactive reads Hidden here, so a first StartHiding returns without
    // animating.
    _status = Owner().ActiveSelf() ? PageStatus_ORV::Shown : PageStatus_ORV::Hidden;
    _initialized = true;
}

void Page_ORV::StartShowing()
{
    if (!_initialized) Initialize();
    if (_status == PageStatus_ORV::Shown || _status == PageStatus_ORV::Showing) return;
    // Set before the routine starts: the routine may finish inside the call and set Shown, which a
    // later assignment would overwrite.
    _status = PageStatus_ORV::Showing;
    Owner().SetActive(true);
    StopRoutine(_actionCoroutine);
    _actionCoroutine = StartRoutine(ShowingRoutine());
}

void Page_ORV::StartHiding()
{
    if (!_initialized) Initialize();
    if (_status == PageStatus_ORV::Hidden || _status == PageStatus_ORV::Hiding) return;
    _status = PageStatus_ORV::Hiding;
    StopRoutine(_actionCoroutine);
    _actionCoroutine = StartRoutine(HidingRoutine());
}

platform::Routine Page_ORV::ShowingRoutine()
{
    for (const auto& element : _uiElements) {
        if (BaseElement_ORV* e = element.Get()) e->Show();
    }
    co_await platform::WaitUntil([this] { return AllElementsAre(ElementStatus_ORV::Shown); });
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->interactable = true;
    _status = PageStatus_ORV::Shown;
    OnShown();
    OnShownEvent.Raise();
}

platform::Routine Page_ORV::HidingRoutine()
{
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->interactable = false;
    for (const auto& element : _uiElements) {
        if (BaseElement_ORV* e = element.Get()) e->Hide();
    }
    co_await platform::WaitUntil([this] { return AllElementsAre(ElementStatus_ORV::Hidden); });
    Owner().SetActive(false);
    // Final before the hook and event, so their handlers read Hidden.
    _status = PageStatus_ORV::Hidden;
    OnHidden();
    OnHiddenEvent.Raise();
}

bool Page_ORV::AllElementsAre(ElementStatus_ORV status) const
{
    // True for an empty list, so a page without elements completes at once.
    return std::all_of(_uiElements.begin(), _uiElements.end(), [status](const platform::Ref<BaseElement_ORV>& element) {
        const BaseElement_ORV* e = element.Get();
        return !e || e->Status() == status;
    });
}

} // namespace Orvella
