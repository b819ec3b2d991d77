#pragma once
// What the toggles that act on a click share: the Toggle on their object and the click test.
//   BaseClickToggle - takes the Toggle when created (add the Toggle first); a pointer click on the
//                     object calls OnToggleClick while that Toggle is enabled and its own
//                     interactable flag is set

#include "core/Component.h"
#include "core/Object.h"
#include "ui/PointerEvents.h"
#include "ui/Toggle.h"

namespace Sendrik::UI::Toggles {

class BaseClickToggle : public platform::Component, public platform::IPointerClickHandler {
public:
    void OnPointerClick(const platform::PointerEventData& data) override;

protected:
    BaseClickToggle() = default;
    BaseClickToggle(const BaseClickToggle&) = default;

    void OnCreated() override;
    // A click that the toggle accepts.
    virtual void OnToggleClick() = 0;

    platform::Ref<platform::Toggle> _toggle;
};

} // namespace Sendrik::UI::Toggles
