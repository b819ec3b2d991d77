#pragma once
// A button that shows, hides or toggles one BaseUIElement.
//   UIElementShowHideButton - on each press of the Button on its object: flips the element's
//                             logical state (_toggle), or shows or hides it (_hide)
//
// Requires a Button on the same object, added before it (Buttons::BaseButton takes it into
// _button when created, and listens to it only while enabled).

#include "core/Component.h"
#include "core/Object.h"
#include "ui_library/buttons/BaseButton.h"
#include "ui_library/ui/BaseUIElement.h"

namespace Sendrik::UI {

class UIElementShowHideButton : public platform::ComponentOf<UIElementShowHideButton, Buttons::BaseButton> {
public:
    // --- Configuration ---
    platform::Ref<BaseUIElement> _baseUIElement; // the element controlled; none: presses do nothing
    bool _toggle = false;    // flip the element's logical state on each press
    bool _hide = false;      // when not toggling: true hides, false shows
    bool _immediate = false; // skip the animations

protected:
    void OnClick() override;
};

} // namespace Sendrik::UI
