/*
 * Keeps a screen element over a world object by moving its anchors to the target's viewport point,
 * and pops the element in and out by scale. Setup stores the target and places the element at
 * once; afterwards the one update callback that matches _updateMethod calls UpdatePosition, which
 * takes the point and the offscreen flag from Place. Show and Hide share one scale tween, so each
 * cancels whatever the other left running.
 */
#include "game/ui/UIFollowObject.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "tween/Ease.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

// The update methods' names, for the level file and the inspector.
constexpr auto DescribeEnum(UIFollowObject::UpdateMethod)
{
    using Method = UIFollowObject::UpdateMethod;
    return std::to_array<platform::EnumName<Method>>(
        {{Method::Update, "Update"}, {Method::Fixed, "Fixed"}, {Method::Late, "Late"}});
}

void UIFollowObject::DescribeFields(platform::FieldList<UIFollowObject>& fields)
{
    fields.Add("_offset", &UIFollowObject::_offset)
        .Add("_clampToTheCanvasBoundaries", &UIFollowObject::_clampToTheCanvasBoundaries)
        .Add("_updateMethod", &UIFollowObject::_updateMethod)
        .Property("Offscreen", &UIFollowObject::Offscreen)
        .Property("Placement", &UIFollowObject::Placement);
}

ViewPlacement UIFollowObject::Place(const glm::vec3& viewport, const glm::vec2& offset, bool clampToTheCanvasBoundaries)
{
    ViewPlacement placement;
    glm::vec2 point = glm::vec2(viewport) + offset;
    // Judged with the offset included and before any clamping: a viewport x of 0.95 with an offset
    // of 0.1 gives 1.05 and counts as offscreen, even though the clamp may then pin the element to
    // the edge.
    placement.offscreen = point.x < 0.0f || point.x > 1.0f || point.y < 0.0f || point.y > 1.0f;
    if (clampToTheCanvasBoundaries) {
        // The perspective divide mirrors a point behind the camera; mirrored back, it is pinned
        // to the edge it really lies towards.
        if (viewport.z < 0.0f) point = -point;
        point.x = std::clamp(point.x, kMinX, kMaxX);
        point.y = std::clamp(point.y, kMinY, kMaxY);
    }
    placement.point = point;
    return placement;
}

void UIFollowObject::OnCreated()
{
    _mainCamera = platform::Camera::Main(GetWorld());
    _uiElement = Owner().GetComponent<platform::RectTransform>();
}

void UIFollowObject::OnBecameEnabled()
{
    // The anchors alone carry the position, so any leftover distance from them would shift the
    // element off its target.
    if (platform::RectTransform* rect = _uiElement.Get()) rect->anchoredPosition = glm::vec2(0.0f);
}

void UIFollowObject::Update()
{
    if (_updateMethod == UpdateMethod::Update) UpdatePosition();
}

void UIFollowObject::FixedUpdate()
{
    if (_updateMethod == UpdateMethod::Fixed) UpdatePosition();
}

void UIFollowObject::LateUpdate()
{
    if (_updateMethod == UpdateMethod::Late) UpdatePosition();
}

void UIFollowObject::Setup(platform::SceneObject& target)
{
    _target = &target;
    // Places the element now instead of leaving it at its old spot until the next update. The
    // target is kept even if the camera or the rectangle is not there yet, and a later update then
    // does the placing.
    UpdatePosition();
}

void UIFollowObject::UpdatePosition()
{
    // The main camera may not have existed at creation or may be gone since, so it is looked up
    // again while there is none.
    if (!_mainCamera) _mainCamera = platform::Camera::Main(GetWorld());
    const platform::SceneObject* target = _target.Get();
    const platform::Camera* camera = _mainCamera.Get();
    platform::RectTransform* rect = _uiElement.Get();
    // With any of the three missing, the anchors and the offscreen flag keep their last values.
    if (!target || !camera || !rect) return;

    const ViewPlacement placement =
        Place(camera->WorldToViewportPoint(target->Position()), _offset, _clampToTheCanvasBoundaries);
    _offscreen = placement.offscreen;
    // Both anchors get the same point, so the rectangle keeps its own size; anchors set apart
    // would stretch it with its parent.
    rect->anchorMin = placement.point;
    rect->anchorMax = placement.point;
}

glm::vec2 UIFollowObject::Placement() const
{
    const platform::RectTransform* rect = _uiElement.Get();
    // Reads back one anchor, as UpdatePosition sets both alike; without a rectangle the answer is
    // zero.
    return rect ? rect->anchorMin : glm::vec2(0.0f);
}

void UIFollowObject::Show(std::function<void()> onComplete)
{
    _popRequested = true;
    platform::SceneObject& self = Owner();
    self.SetActive(true);
    // A Hide still under way ends here without completing, so it neither switches the object off
    // nor calls its own callback.
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    // Nothing at once, not for the frame before the tween first advances.
    self.SetLocalScale(glm::vec3(0.0f));
    _scaleTweener = GetWorld()
                        .GetTweens()
                        .Scale(self, glm::vec3(1.0f), kPopSeconds)
                        .From(glm::vec3(0.0f))
                        .SetEase(platform::Ease::OutBack)
                        .OnComplete([done = std::move(onComplete)] {
                            // The callback is optional, and calling an empty std::function throws.
                            if (done) done();
                        });
}

// Shrinks from the current scale, with no fixed start, so hiding in the middle of a pop-in does
// not jump to full size first. Another Show or Hide before the end drops this onComplete.
void UIFollowObject::Hide(std::function<void()> onComplete)
{
    _popRequested = true;
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    platform::SceneObject& self = Owner();
    // The tween ends silently with the object, so the object is there when this runs.
    _scaleTweener = GetWorld()
                        .GetTweens()
                        .Scale(self, glm::vec3(0.0f), kPopSeconds)
                        .SetEase(platform::Ease::InBack)
                        .OnComplete([&self, done = std::move(onComplete)] {
                            // Switched off before the callback runs: a callback that calls Show
                            // again would otherwise have its object switched off right afterwards.
                            self.SetActive(false);
                            if (done) done();
                        });
}

} // namespace Game
