#pragma once
// A screen-space view that hangs over a world object (a progress bar, a marker).
//   ViewPlacement  - where a viewport point puts a view, and whether that is off the screen
//   UIFollowObject - keeps its rectangle's anchors at the screen point of a target transform,
//                    pops in and out with a scale tween; base of InteractView
//
// Placement. The target's world position is taken to the main camera's viewport (0..1 across the
// screen, z the depth in front of the camera), _offset is added, and both anchors of the view's
// rectangle go to that point, so the view's pivot sits at that fraction of its container (which
// must be stretched over the whole screen). Offscreen says whether the point left 0..1 on either
// axis (1 itself is on screen). With _clampToTheCanvasBoundaries the point stays inside the
// margins x 0.1..0.9, y 0.08..0.92, and a target behind the camera (depth below 0) is first
// mirrored back (x and y negated) so it is pinned to the edge it lies towards; Offscreen is
// decided before the clamp. Without clamping a target behind the camera sits at its raw, mirrored
// viewport point.
//
// The placement runs in the one hook _updateMethod names, and once in Setup. It does nothing while
// the target, the main camera or the rectangle is missing. The main camera is taken when the view
// is created, and again while there is none, so a view made before the camera starts placing
// itself once the camera is there.
//
// Show and Hide. Show switches the object on and grows it from nothing to full size (0.25 s,
// ease-out-back); Hide shrinks it to nothing (0.25 s, ease-in-back) and then switches it off.
// Each kills the other's running tween without completing it, so a Show during a Hide ends shown
// and the hide's callback never runs, and the other way round.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "render/Camera.h"
#include "tween/Tween.h"
#include "ui/RectTransform.h"

namespace platform {
template <typename>
class FieldList;
class SceneObject;
} // namespace platform

namespace Game {

struct ViewPlacement {
    glm::vec2 point{0.0f};  // 0..1 of the container, x then y
    bool offscreen = false; // the point before any clamp lay outside 0..1
};

class UIFollowObject : public platform::ComponentOf<UIFollowObject> {
public:
    enum class UpdateMethod : int32_t { Update = 0, Fixed = 1, Late = 2 };
    // Its configuration fields, and Offscreen and Placement to read.
    static void DescribeFields(platform::FieldList<UIFollowObject>& fields);

    static constexpr float kMinX = 0.1f, kMaxX = 0.9f;   // clamp margins, fractions of the width
    static constexpr float kMinY = 0.08f, kMaxY = 0.92f; // clamp margins, fractions of the height
    static constexpr float kPopSeconds = 0.25f;          // each of the pop-in and the pop-out

    // --- Configuration ---
    glm::vec2 _offset{0.0f};                  // added to the viewport point, fractions of the screen
    bool _clampToTheCanvasBoundaries = false; // keep the view inside the margins above
    UpdateMethod _updateMethod = UpdateMethod::Update;

    // --- Operations ---
    // Follows `target` from now on and places the view at once.
    void Setup(platform::SceneObject& target);
    // Switches the object on and pops the view in; onComplete (may be empty) when it has grown.
    void Show(std::function<void()> onComplete = {});
    // Pops the view out and switches the object off; onComplete (may be empty) after that.
    void Hide(std::function<void()> onComplete = {});

    // --- Properties ---
    // The last placement's point lay off the screen.
    bool Offscreen() const { return _offscreen; }
    // Where the view's anchors are now, 0..1 of the container; (0, 0) without a rectangle.
    glm::vec2 Placement() const;

    // Placement of a viewport point (x, y, depth), as described above.
    static ViewPlacement Place(const glm::vec3& viewport, const glm::vec2& offset, bool clampToTheCanvasBoundaries);

protected:
    // The component's overridable hooks, in this order: creation, frame, physics step, late.
    void OnCreated() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // A view enabled again starts from its anchors: its anchored position goes back to (0, 0).
    void OnBecameEnabled() override;

    platform::SceneObject* Target() const { return _target.Get(); }
    platform::RectTransform* UIElement() const { return _uiElement.Get(); }
    // Show or Hide has been called, even before the view was created.
    bool PopRequested() const { return _popRequested; }

private:
    void UpdatePosition();

    bool _offscreen = false;
    bool _popRequested = false;
    platform::Ref<platform::SceneObject> _target;       // followed
    platform::Ref<platform::RectTransform> _uiElement;  // the view's own rectangle, taken when created
    platform::Ref<platform::Camera> _mainCamera;        // taken when created (and while missing)
    platform::Tween _scaleTweener;                      // the running pop-in or pop-out, or none
};

} // namespace Game
