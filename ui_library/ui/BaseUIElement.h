#pragma once
// The general show/hide component of a panel, label or button.
//   BaseUIElement - plays its show or hide animations and switches its input flags (the canvas
//                   group's interactable and blocks-touches, the target graphic's touch-target)
//                   to the shown or hidden setting at once; can set its own first state
//
// The logical state (IsShown) changes at once; the look follows the animations. Neither Show nor
// Hide tests the current state: showing a shown element replays its show animations.

#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui_library/ui/UIAnimation.h"

namespace Sendrik::UI {

class BaseUIElement : public platform::ComponentOf<BaseUIElement> {
public:
    using OnShowState = platform::Event<bool /*show*/, bool /*immediate*/>;

    // --- Configuration ---
    std::vector<platform::Ref<UIAnimation>> _showAnimations; // played in order to show; missing ones skipped
    std::vector<platform::Ref<UIAnimation>> _hideAnimations; // played in order to hide; missing ones skipped
    bool _hasStartSelfControl = false; // sets its own first state on its first frame
    bool _animateOnStart = false;      // reaches that state with animation
    bool _showOnStart = false;         // that state: shown or hidden
    platform::Ref<platform::Graphic> targetGraphic; // may be none
    bool _raycastTargetOnShow = false;
    bool _raycastTargetOnHide = false;
    bool _interactableOnShow = true;
    bool _interactableOnHide = false;
    bool _blocksRaycastsOnShow = true;
    bool _blocksRaycastsOnHide = false;

    // --- Events ---
    OnShowState OnSetShowState; // (show, immediate), after SetShowState's change
    platform::Event<> OnShow;   // at the end of every show
    platform::Event<> OnHide;   // at the end of every hide

    // --- State ---
    bool IsShown() const { return _isShown; }
    bool HasCanvasGroup() const { return static_cast<bool>(targetCanvasGroup); }

    // --- Operations ---
    void Show() { Show(false); }
    void Hide() { Hide(false); }
    // Stops the hide animations, plays the show ones (jumping them to their end when immediate),
    // applies the shown flags, raises OnShow. No OnSetShowState.
    virtual void Show(bool immediate);
    // The mirror image of Show.
    virtual void Hide(bool immediate);
    // Show or Hide, then OnSetShowState(show, immediate).
    void SetShowState(bool show, bool immediate);
    // With _hasStartSelfControl: snaps to the opposite of _showOnStart, then goes to it (animated
    // when _animateOnStart). Runs on the first frame.
    void StartSelfControl();
    // Nothing without a canvas group.
    void ApplyToTargetCanvasGroup(bool interactible, bool blocksRaycasts);
    // Nothing without a target graphic.
    void UpdateGraphic(bool raycastTarget);

protected:
    // Takes the own rect transform and canvas group (either may be none).
    void OnCreated() override;
    void OnFirstFrame() override;

    platform::Ref<platform::CanvasGroup> targetCanvasGroup;
    platform::Ref<platform::RectTransform> targetRectTransform;

private:
    // Calls `call` on each present animation, in list order.
    static void CallEach(const std::vector<platform::Ref<UIAnimation>>& animations, void (UIAnimation::*call)());

    bool _isShown = false;
};

} // namespace Sendrik::UI
