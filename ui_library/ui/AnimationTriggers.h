#pragma once
// Restart UI animations when a control is pressed.
//   BaseAnimationTrigger    - OnTrigger: stops and replays every UIAnimation on its own object and
//                             on the objects of _otherObjectsToTrigger
//   ButtonAnimationTrigger  - triggers on each press of the Button on its object
//   ToggleAnimationTrigger  - triggers on a click on its object while the Toggle there is enabled
//                             and its own interactable flag is set
//
// The animations are gathered afresh on every trigger, in component order, own object first. A
// missing entry, or the trigger's own object, in the list is skipped with a warning each time.
// The Button or Toggle must be added before the trigger (taken when created).

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/PointerEvents.h"
#include "ui/Toggle.h"

namespace Sendrik::UI {

class BaseAnimationTrigger : public platform::ComponentOf<BaseAnimationTrigger> {
public:
    // --- Configuration ---
    std::vector<platform::Ref<platform::SceneObject>> _otherObjectsToTrigger;

    // --- Operations ---
    void OnTrigger();
};

class ButtonAnimationTrigger : public platform::ComponentOf<ButtonAnimationTrigger, BaseAnimationTrigger> {
protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    void OnClick() { OnTrigger(); }

    platform::Ref<platform::Button> _button;
};

class ToggleAnimationTrigger : public platform::ComponentOf<ToggleAnimationTrigger, BaseAnimationTrigger>,
                               public platform::IPointerClickHandler {
public:
    void OnPointerClick(const platform::PointerEventData& data) override;

protected:
    void OnCreated() override;

private:
    platform::Ref<platform::Toggle> _toggle;
};

} // namespace Sendrik::UI
