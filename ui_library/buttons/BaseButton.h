#pragma once
// What the one-purpose buttons share: the Button on their object and its press.
//   BaseButton - takes the Button when created (add the Button first); while enabled, each press
//                calls OnClick

#include "core/Component.h"
#include "core/Object.h"
#include "ui/Button.h"

namespace Sendrik::UI::Buttons {

class BaseButton : public platform::Component {
protected:
    BaseButton() = default;
    BaseButton(const BaseButton&) = default;

    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;
    // A press of the button.
    virtual void OnClick() = 0;

    platform::Ref<platform::Button> _button;
};

} // namespace Sendrik::UI::Buttons
