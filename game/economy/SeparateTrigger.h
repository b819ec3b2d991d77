#pragma once
// A trigger volume kept apart from the zone it belongs to, so that it can be placed, sized and
// switched off on its own.
//   SeparateTrigger - forwards the engine's enter and exit notifications of the trigger
//                     collider on its object to whoever added to its callbacks
//
// Its object needs a collider marked as a trigger; one missing is reported when the component
// is created. Switching the object off makes bodies inside leave silently (no TriggerExit);
// switched on again around a body, it reports that body entering.

#include "core/Component.h"
#include "core/Event.h"
#include "physics/Collider.h"
#include "physics/TriggerListener.h"

namespace Game {

class SeparateTrigger : public platform::ComponentOf<SeparateTrigger>, public platform::TriggerListener {
public:
    // --- Callbacks (any holder may add to them) ---
    platform::Event<platform::Collider&> TriggerEnter; // a body's collider entered the volume
    platform::Event<platform::Collider&> TriggerExit;  // a body's collider left the volume

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void OnCreated() override;
};

} // namespace Game
