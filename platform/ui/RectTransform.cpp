/*
 * Computes where a UI element lies by walking up to the nearest canvas and composing matrices on
 * the way back down. Space asks ParentSpace, which asks SpaceOf for the parent, which may call
 * Space again, until a canvas or the top of the tree ends the recursion. Hit tests and screen
 * positions are built on the resulting UiSpace.
 */
#include "ui/RectTransform.h"

#include "core/Fields.h"

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "ui/Canvas.h"

namespace platform {

namespace {

glm::mat3 Translation(glm::vec2 offset)
{
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so m[2] is the translation column.
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// The object's rotation and scale as seen on the screen plane: x and y of the turned and
// scaled axes; whatever they do along z is dropped.
glm::mat3 TurnAndScale(const SceneObject& object)
{
    const glm::mat3 turn = glm::mat3_cast(object.LocalRotation());
    const glm::vec3 scale = object.LocalScale();
    glm::mat3 m(1.0f);
    // Each column is where a local axis ends up, so scaling the column scales along the element's
    // own turned axis.
    m[0] = glm::vec3(glm::vec2(turn[0]) * scale.x, 0.0f);
    m[1] = glm::vec3(glm::vec2(turn[1]) * scale.y, 0.0f);
    return m;
}

// Without a canvas: the reference screen, one unit a pixel.
UiSpace ReferenceSpace()
{
    return {Rect{{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}}, glm::mat3(1.0f)};
}

} // namespace

bool Rect::Contains(glm::vec2 point) const
{
    const glm::vec2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

glm::vec2 UiSpace::ToScreen(glm::vec2 local) const
{
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

std::array<glm::vec2, 4> UiSpace::ScreenCorners() const
{
    const glm::vec2 max = rect.Max();
    return {ToScreen(rect.min), ToScreen({rect.min.x, max.y}), ToScreen(max), ToScreen({max.x, rect.min.y})};
}

bool UiSpace::ContainsScreenPoint(glm::vec2 screenPoint) const
{
    // A squashed element covers no area; its inverse would be meaningless.
    if (std::fabs(glm::determinant(toScreen)) < 1e-12f) return false;
    // Testing in local units keeps the check exact for rotated elements, where a screen bounding
    // box would take in too much.
    const glm::vec2 local(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
    return rect.Contains(local);
}

UiSpace SpaceOf(const SceneObject& object)
{
    // The canvas is checked first, so it wins on an object that has both.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->Space();
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Space();
    return object.Parent() ? SpaceOf(*object.Parent()) : ReferenceSpace();
}

UiSpace RectTransform::LayoutIn(const UiSpace& parent) const
{
    const glm::vec2 low = parent.rect.min + anchorMin * parent.rect.size;
    const glm::vec2 high = parent.rect.min + anchorMax * parent.rect.size;
    UiSpace own;
    // Default anchors of 0.5 coincide, so the size is just sizeDelta, 100 × 100. With anchors 0
    // and 1 in a 1280 × 720 parent, a sizeDelta of -20 gives 1260 × 700.
    own.rect.size = high - low + sizeDelta;
    // Puts the pivot at the local origin: a pivot of 0.5 and size 100 give a rectangle from -50 to
    // 50.
    own.rect.min = -pivot * own.rect.size;
    const glm::vec2 pivotInParent = low + (high - low) * pivot + anchoredPosition + glm::vec2(Owner().LocalPosition());
    // Read right to left: turn and scale about the pivot, move the pivot to its place in the
    // parent, then go to the screen. Swapping the last two factors would turn and scale the offset
    // too.
    own.toScreen = parent.toScreen * Translation(pivotInParent) * TurnAndScale(Owner());
    return own;
}

Rect RectTransform::GetRect() const
{
    return Space().rect;
}

UiSpace RectTransform::Space() const
{
    if (const Canvas* canvas = Owner().GetComponent<Canvas>()) return canvas->Space();
    return LayoutIn(ParentSpace());
}

UiSpace RectTransform::ParentSpace() const
{
    const SceneObject* parent = Owner().Parent();
    return parent ? SpaceOf(*parent) : ReferenceSpace();
}

Rect RectTransform::ScreenRect() const
{
    const std::array<glm::vec2, 4> corners = Space().ScreenCorners();
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

glm::vec2 RectTransform::ScreenCenter() const
{
    const UiSpace space = Space();
    return space.ToScreen(space.rect.Center());
}

glm::vec2 RectTransform::ScreenPosition() const
{
    // The local origin is the pivot, see LayoutIn.
    return Space().ToScreen({0.0f, 0.0f});
}

bool RectTransform::SetScreenPosition(glm::vec2 screenPoint)
{
    const UiSpace parent = ParentSpace();
    if (std::fabs(glm::determinant(parent.toScreen)) < 1e-12f) return false;
    // Move by the distance, in parent units, between where the pivot is and where it should be.
    const glm::mat3 toParentUnits = glm::inverse(parent.toScreen);
    const glm::vec2 target(toParentUnits * glm::vec3(screenPoint, 1.0f));
    const glm::vec2 current(toParentUnits * glm::vec3(LayoutIn(parent).ToScreen({0.0f, 0.0f}), 1.0f));
    // anchoredPosition enters the pivot's place one to one, so adding the difference is enough and
    // anchors and local position cancel out. At a parent scale of 1.5, a target 30 pixels to the
    // right adds 20 units.
    anchoredPosition += target - current;
    return true;
}

Canvas* RectTransform::GetCanvas() const
{
    return Owner().GetComponentInParent<Canvas>();
}

void RectTransform::DescribeFields(FieldList<RectTransform>& fields)
{
    fields
        .Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace platform
