#pragma once
// Pointer clicks and drags on a UI object as four events anyone can join.
//   InputHandler - raises the matching event, with the pointer data, for each click, drag
//                  beginning, drag step and drag end the UI delivers to its object

#include "core/Component.h"
#include "core/Event.h"
#include "ui/PointerEvents.h"

namespace Sendrik::UI::Utils {

class InputHandler : public platform::ComponentOf<InputHandler>,
                     public platform::IPointerClickHandler,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
public:
    using PointerEvent = platform::Event<const platform::PointerEventData&>;

    // --- Events ---
    PointerEvent OnPointerClickEvent;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnDragEvent;
    PointerEvent OnEndDragEvent;

    // --- Operations (called by the UI system) ---
    void OnPointerClick(const platform::PointerEventData& data) override { OnPointerClickEvent.Raise(data); }
    void OnBeginDrag(const platform::PointerEventData& data) override { OnBeginDragEvent.Raise(data); }
    void OnDrag(const platform::PointerEventData& data) override { OnDragEvent.Raise(data); }
    void OnEndDrag(const platform::PointerEventData& data) override { OnEndDragEvent.Raise(data); }
};

} // namespace Sendrik::UI::Utils
