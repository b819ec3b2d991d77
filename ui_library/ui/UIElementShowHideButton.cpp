#include "ui_library/ui/UIElementShowHideButton.h"

#include "core/SceneObject.h"

namespace Sendrik::UI {

void UIElementShowHideButton::OnCreated()
{
    _button = Owner().GetComponent<platform::Button>();
}

void UIElementShowHideButton::OnBecameEnabled()
{
    if (platform::Button* button = _button.Get()) button->onClick.Add(this, &UIElementShowHideButton::OnClick);
}

void UIElementShowHideButton::OnBecameDisabled()
{
    if (platform::Button* button = _button.Get()) button->onClick.Remove(this, &UIElementShowHideButton::OnClick);
}

void UIElementShowHideButton::OnClick()
{
    BaseUIElement* element = _baseUIElement.Get();
    if (!element) return;
    const bool show = _toggle ? !element->IsShown() : !_hide;
    element->SetShowState(show, _immediate);
}

} // namespace Sendrik::UI
