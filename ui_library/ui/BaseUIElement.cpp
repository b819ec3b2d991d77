/*
 * Switches an element between shown and hidden by driving two lists of animations and the input
 * flags. SetShowState picks Show or Hide and then raises its own event; StartSelfControl goes
 * through it twice on the first frame. Input flags change at once, even while the animations are
 * still running.
 */
#include "ui_library/ui/BaseUIElement.h"

#include "core/SceneObject.h"

namespace Sendrik::UI {

void BaseUIElement::OnCreated()
{
    targetRectTransform = Owner().GetComponent<platform::RectTransform>();
    targetCanvasGroup = Owner().GetComponent<platform::CanvasGroup>();
    _isShown = false;
}

void BaseUIElement::OnFirstFrame()
{
    StartSelfControl();
}

void BaseUIElement::Show(bool immediate)
{
    // Set before any animation runs, so a callback that reads IsShown sees the new state.
    _isShown = true;
    // The opposite animations stop first, so the two lists do not drive the element at the same
    // time.
    CallEach(_hideAnimations, &UIAnimation::Stop);
    CallEach(_showAnimations, &UIAnimation::Play);
    // Complete comes after Play because it jumps the animations just started to their end.
    if (immediate) CallEach(_showAnimations, &UIAnimation::Complete);
    ApplyToTargetCanvasGroup(_interactableOnShow, _blocksRaycastsOnShow);
    UpdateGraphic(_raycastTargetOnShow);
    OnShow.Raise();
}

void BaseUIElement::Hide(bool immediate)
{
    _isShown = false;
    CallEach(_showAnimations, &UIAnimation::Stop);
    CallEach(_hideAnimations, &UIAnimation::Play);
    if (immediate) CallEach(_hideAnimations, &UIAnimation::Complete);
    ApplyToTargetCanvasGroup(_interactableOnHide, _blocksRaycastsOnHide);
    UpdateGraphic(_raycastTargetOnHide);
    OnHide.Raise();
}

void BaseUIElement::SetShowState(bool show, bool immediate)
{
    if (show) Show(immediate);
    else Hide(immediate);
    OnSetShowState.Raise(show, immediate);
}

void BaseUIElement::StartSelfControl()
{
    if (!_hasStartSelfControl) return;
    // Puts the element at the start of the coming change. With _showOnStart and _animateOnStart
    // both true this is an immediate hide, then an animated show, so listeners hear both changes.
    SetShowState(!_showOnStart, true);
    SetShowState(_showOnStart, !_animateOnStart);
}

void BaseUIElement::ApplyToTargetCanvasGroup(bool interactible, bool blocksRaycasts)
{
    platform::CanvasGroup* group = targetCanvasGroup.Get();
    if (!group) return;
    group->interactable = interactible;
    group->blocksRaycasts = blocksRaycasts;
}

void BaseUIElement::UpdateGraphic(bool raycastTarget)
{
    if (platform::Graphic* graphic = targetGraphic.Get()) graphic->raycastTarget = raycastTarget;
}

// By index: a completion callback may change the configured lists.
void BaseUIElement::CallEach(const std::vector<platform::Ref<UIAnimation>>& animations, void (UIAnimation::*call)())
{
    // The size is read again on each pass, so a list that shrinks during a call does not lead to a
    // read past its end.
    for (size_t i = 0; i < animations.size(); ++i) {
        if (UIAnimation* animation = animations[i].Get()) (animation->*call)();
    }
}

} // namespace Sendrik::UI
