#pragma once
// An on/off switch.
//   Toggle - isOn, flipped by a click while interactable; onValueChanged on every change
//
// The optional graphic (a check mark) is enabled while the toggle is on; it follows every change
// and is brought in line when the toggle is created.

#include "core/Event.h"
#include "core/Object.h"
#include "ui/Graphic.h"
#include "ui/PointerEvents.h"
#include "ui/Selectable.h"

namespace platform {

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Toggle>& fields);

    // --- Configuration ---
    Ref<Graphic> graphic;

    // --- Events ---
    Event<bool> onValueChanged; // the new value; raised only when it changes

    // --- Operations ---
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    // Changes the value (and the graphic) without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnCreated() override;

private:
    void ShowGraphic();

    bool _isOn = true; // a new toggle is on
};

} // namespace platform
