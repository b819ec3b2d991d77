/*
 * Works out the wanted state on each press and passes it to the element in one SetShowState call.
 */
#include "ui_library/ui/UIElementShowHideButton.h"

namespace Sendrik::UI {

void UIElementShowHideButton::OnClick()
{
    BaseUIElement* element = _baseUIElement.Get();
    if (!element) return;
    const bool show = _toggle ? !element->IsShown() : !_hide;
    element->SetShowState(show, _immediate);
}

} // namespace Sendrik::UI
