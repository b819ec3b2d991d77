#pragma once
// A full-screen page of the UI that shows and hides with its animated elements.
//   Page_ORV - plays the show or hide animation of every element in its subtree together; it
//              is Shown once every element has finished showing, and switches its object off
//              once every element has finished hiding
//
// States: Hidden or Hiding --StartShowing--> Showing --all elements Shown--> Shown;
//         Shown or Showing --StartHiding--> Hiding --all elements Hidden--> Hidden (object off).
// Starting the state a page is already in or heading for does nothing; starting the opposite
// midway reverses it (the elements' tweens are killed where they stand). The canvas group is
// interactable only from the end of a show to the start of a hide; during Showing it keeps the
// flag it had. A transition runs as a routine of this component: it runs up to its first wait
// inside the starting call, so the elements have been told before it returns, and a page whose
// elements all read their target status already completes inside the call.
//
// It needs a canvas group on its object and adds one if there is none. Subclasses (the game's
// own pages) derive with platform::ComponentOf<Derived, Page_ORV> and override the hooks.

#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "pages/BaseElement_ORV.h"
#include "pages/PageStatus_ORV.h"
#include "routines/Routine.h"
#include "ui/CanvasGroup.h"

namespace Orvella {

class Page_ORV : public platform::ComponentOf<Page_ORV> {
public:
    // --- Events ---
    // Raised right after OnShown() and OnHidden(), at the end of a transition.
    platform::Event<> OnShownEvent;
    platform::Event<> OnHiddenEvent;

    // --- State ---
    // Reads Shown until the page is initialised, whatever its object.
    PageStatus_ORV Status() const { return _status; }
    void SetStatus(PageStatus_ORV status) { _status = status; }
    bool IsInitialized() const { return _initialized; }
    // The elements found when initialised, in hierarchy order (the page's own object first).
    const std::vector<platform::Ref<BaseElement_ORV>>& Elements() const { return _uiElements; }

    // --- Operations ---
    // Finds the canvas group and every element below, inactive ones too; the status becomes
    // Shown if the object's own active flag is set, else Hidden. StartShowing and StartHiding
    // call it on first use.
    void Initialize();
    // Switches the object on and shows every element; nothing when Shown or Showing.
    virtual void StartShowing();
    // Makes the page untouchable and hides every element; nothing when Hidden or Hiding.
    virtual void StartHiding();

protected:
    // Hooks at the end of a transition; nothing in the base class.
    virtual void OnShown() {}
    virtual void OnHidden() {}

private:
    platform::Routine ShowingRoutine();
    platform::Routine HidingRoutine();
    // Elements since destroyed count as having arrived.
    bool AllElementsAre(ElementStatus_ORV status) const;

    PageStatus_ORV _status = PageStatus_ORV::Shown;
    std::vector<platform::Ref<BaseElement_ORV>> _uiElements;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::RoutineHandle _actionCoroutine;
    bool _initialized = false;
};

} // namespace Orvella
