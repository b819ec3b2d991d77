#pragma once
// The engine's screen-space UI service: the screen, the canvases, hit tests and pointer events.
//   UiSystem - owned by the engine (Engine::GetUi); the engine hands it the pointer each frame
//
// Hit tests find touch targets (Graphic.h) under a screen point. Topmost first: canvases by
// sort order (higher on top; on a tie the canvas enabled later), then within a canvas by
// hierarchy order (a child over its parent, a later sibling over an earlier one). A canvas
// group with blocksRaycasts false hides its subtree (CanvasGroup.h).
//
// Pointer events, delivered in the input phase of each frame, right after the frame's pointer
// becomes current (receivers: PointerEvents.h):
//   - pointer down  - when the pointer goes down, to the receiver above the topmost target
//                     where it went down (also when it moved on within the same frame);
//   - begin drag    - once the pointer has moved beyond the drag threshold from where it was
//                     pressed, to the drag receiver found at the press; then drag, in that frame
//                     and every later frame the pointer moves, and end drag when it goes up;
//   - click         - when the pointer goes up over the click receiver found at the press and
//                     never moved beyond the threshold. A press and release within one frame
//                     (a tap) is a click.

#include <glm/vec2.hpp>
#include <vector>

#include "core/Object.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/PointerEvents.h"

namespace platform {

class Canvas;
class Graphic;
class SceneObject;

class UiSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f; // screen pixels

    // --- Screen ---
    glm::vec2 ScreenSize() const { return _screenSize; } // pixels; 1280 × 720 headless
    void SetScreenSize(glm::vec2 pixels);                // each side at least 1 pixel

    // --- Configuration ---
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // --- Hit tests ---
    // Every touch target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
    // Whether the pointer, where it was at the last frame, is over a touch target now.
    bool IsPointerOverTarget() const;
    // Whether the pointer went down over a touch target in this frame's pointer events.
    bool PressOverTarget() const { return _pressOverTarget; }
    // The enabled canvases, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // --- Frame ---
    // Delivers the frame's pointer events (the engine calls it after the input phase).
    void ProcessPointer(const PointerState& pointer);

private:
    friend class Canvas;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    SceneObject* TopmostObject(glm::vec2 screenPoint) const;
    void Press(glm::vec2 position);
    void Follow(glm::vec2 position);
    void Release(glm::vec2 position);

    glm::vec2 _screenSize{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    float _dragThreshold = kDefaultDragThreshold;
    std::vector<Canvas*> _canvases;
    glm::vec2 _pointerPosition{0.0f};

    // The press in progress.
    bool _pressed = false;
    bool _pressOverTarget = false; // this frame's press landed on a touch target
    bool _beyondThreshold = false; // moved too far for a click
    bool _dragging = false;
    glm::vec2 _lastPosition{0.0f};
    PointerEventData _data;
    Ref<SceneObject> _clickReceiver;
    Ref<SceneObject> _dragReceiver;
};

} // namespace platform
