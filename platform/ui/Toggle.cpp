/*
 * Keeps the on/off value and the enabled state of its graphic in step; only SetIsOn, which clicks
 * go through, raises the event.
 */
#include "ui/Toggle.h"

#include "core/Fields.h"

namespace platform {

void Toggle::SetIsOn(bool value)
{
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    // Raised last, so listeners already see the new value and graphic.
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    _isOn = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnCreated()
{
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(_isOn);
}

void Toggle::DescribeFields(FieldList<Toggle>& fields)
{
    fields
        .Add("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::IsOn);
}

} // namespace platform
