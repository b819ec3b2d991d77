/*
 * Caches the Toggle once at creation and tests it on each pointer click before handing over to the
 * derived class's OnToggleClick.
 */
#include "ui_library/toggles/BaseClickToggle.h"

#include "core/SceneObject.h"

namespace Sendrik::UI::Toggles {

void BaseClickToggle::OnCreated()
{
    _toggle = Owner().GetComponent<platform::Toggle>();
}

void BaseClickToggle::OnPointerClick(const platform::PointerEventData&)
{
    const platform::Toggle* toggle = _toggle.Get();
    if (toggle && toggle->Enabled() && toggle->interactable) OnToggleClick();
}

} // namespace Sendrik::UI::Toggles
