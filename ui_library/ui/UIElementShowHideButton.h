#pragma once
// A button that shows, hides or toggles one BaseUIElement.
//   UIElementShowHideButton - on each press of the Button on its object: flips the element's
//                             logical state (_toggle), or shows or hides it (_hide)
//
// Requires a Button on the same object, added before it (taken when created). It listens to the
// button only while enabled.

#include "core/Component.h"
#include "core/Object.h"
#include "ui/Button.h"
#include "ui_library/ui/BaseUIElement.h"

namespace Sendrik::UI {

class UIElementShowHideButton : public platform::ComponentOf<UIElementShowHideButton> {
public:
    // --- Configuration ---
    platform::Ref<BaseUIElement> _baseUIElement; // the element controlled; none: presses do nothing
    bool _toggle = false;    // flip the element's logical state on each press
    bool _hide = false;      // when not toggling: true hides, false shows
    bool _immediate = false; // skip the animations

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    void OnClick();

    platform::Ref<platform::Button> _button;
};

} // namespace Sendrik::UI
