#pragma once
// A push button.
//   Button - raises onClick on a click while interactable

#include "core/Event.h"
#include "ui/PointerEvents.h"
#include "ui/Selectable.h"

namespace platform {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    // --- Events ---
    Event<> onClick;

    // --- Operations ---
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace platform
