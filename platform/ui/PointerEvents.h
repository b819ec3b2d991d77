#pragma once
// Pointer events that the UI system delivers to components.
//   PointerEventData          - one event: where the pointer is, where it was pressed, what it hit
//   IPointerDownHandler ...   - implement one on a component to receive that event
//
// Delivery (UiSystem.h): an event goes to the first object, from the hit object up through its
// parents, with an active and enabled component implementing the event's handler; every such
// component on that object receives it, in component order.

#include <glm/vec2.hpp>

#include "core/Object.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    glm::vec2 position{0.0f};      // screen pixels, now
    glm::vec2 pressPosition{0.0f}; // screen pixels, where the press began
    glm::vec2 delta{0.0f};         // screen pixels moved since the last frame
    Ref<SceneObject> pressObject;  // the object whose graphic the press hit
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Pressed and released over the same receiver without moving beyond the drag threshold.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The three drag events go to the drag receiver: the first object, from the pressed one up, with
// an IDragHandler; its begin- and end-drag handlers get the start and the end.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace platform
