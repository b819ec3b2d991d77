/*
 * Ties the subscription to the enabled state: OnBecameDisabled removes the same pair that
 * OnBecameEnabled added.
 */
#include "ui_library/buttons/BaseButton.h"

#include "core/SceneObject.h"

namespace Sendrik::UI::Buttons {

void BaseButton::OnCreated()
{
    _button = Owner().GetComponent<platform::Button>();
}

void BaseButton::OnBecameEnabled()
{
    // Without a Button nothing is subscribed, so OnClick gets no presses.
    if (platform::Button* button = _button.Get()) button->onClick.Add(this, &BaseButton::OnClick);
}

void BaseButton::OnBecameDisabled()
{
    if (platform::Button* button = _button.Get()) button->onClick.Remove(this, &BaseButton::OnClick);
}

} // namespace Sendrik::UI::Buttons
