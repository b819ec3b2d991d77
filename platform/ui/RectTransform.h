#pragma once
// Layout of screen-space UI: rectangles placed against their parent's rectangle.
//   Rect          - an axis-aligned rectangle: lower-left corner and size
//   UiSpace       - a rectangle in its own local units and the matrix that takes those units to
//                   screen pixels; hit-testing happens here, in 2D
//   RectTransform - anchors, pivot, anchored position and size delta of one UI element
//
// Layout, computed on demand (nothing is cached, so a change shows at once):
//   - The parent rectangle is that of the nearest ancestor with a Canvas or a RectTransform
//     (objects with neither are skipped). A canvas is a root: its rectangle is the whole screen
//     in canvas units (Canvas.h). An element under no canvas lays out against the reference
//     resolution at scale 1.
//   - The anchors mark two points of the parent rectangle (0..1 of its width and height); the
//     element's size is their distance plus sizeDelta. Its pivot sits at the point the pivot
//     picks between the anchors, moved by anchoredPosition (and by the object's local position
//     x and y, an extra offset for slides that move the object itself).
//   - The object's local rotation turns the element about its pivot and its local scale x and y
//     scale it about the pivot; z plays no part (a scale of 0 on z is harmless).
//   - An object with both a Canvas and a RectTransform takes the canvas rectangle.
// Units: canvas units below a canvas (pixels / canvas scale factor); screen pixels with the
// origin at the bottom left, y up, on screen.

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "core/Component.h"

namespace platform {

class Canvas;
class SceneObject;

struct Rect {
    glm::vec2 min{0.0f}; // lower-left corner
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 point) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct UiSpace {
    Rect rect;                 // in local units
    glm::mat3 toScreen{1.0f};  // 2D affine: local units to screen pixels

    glm::vec2 ToScreen(glm::vec2 local) const;
    // Lower left, upper left, upper right, lower right, in screen pixels.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // False for a rectangle squashed flat (a scale of 0 on x or y).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
};

class RectTransform : public ComponentOf<RectTransform> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<RectTransform>& fields);

    // --- Configuration ---
    glm::vec2 anchorMin{0.5f};        // 0..1 of the parent rectangle
    glm::vec2 anchorMax{0.5f};        // 0..1 of the parent rectangle
    glm::vec2 pivot{0.5f};            // 0..1 of the own rectangle
    glm::vec2 anchoredPosition{0.0f}; // parent units: pivot from the anchors' reference point
    glm::vec2 sizeDelta{100.0f};      // parent units: size minus the anchors' distance

    // --- Layout ---
    // The own rectangle in the own units, relative to the pivot.
    Rect GetRect() const;
    // The own rectangle and its way to the screen.
    UiSpace Space() const;
    // The rectangle the anchors refer to: the parent's (see above).
    UiSpace ParentSpace() const;
    // The own space when the parent's is `parent`.
    UiSpace LayoutIn(const UiSpace& parent) const;

    // --- Screen ---
    // The bounding box of the element on screen (the element itself unless rotated).
    Rect ScreenRect() const;
    glm::vec2 ScreenCenter() const;
    // Where the pivot is on screen.
    glm::vec2 ScreenPosition() const;
    // Moves the element (its anchoredPosition) so that its pivot lands on the screen point;
    // false, and no change, when the parent is squashed flat.
    bool SetScreenPosition(glm::vec2 screenPoint);
    bool ContainsScreenPoint(glm::vec2 screenPoint) const { return Space().ContainsScreenPoint(screenPoint); }

    // The nearest canvas at or above this object; nullptr when none.
    Canvas* GetCanvas() const;
};

// The space of an object in a UI tree: its canvas's, its own RectTransform's, or (for an object
// with neither) its parent's.
UiSpace SpaceOf(const SceneObject& object);

} // namespace platform
