/*
 * Works out a canvas's size, scale and screen mapping from the screen size at each call, storing
 * none of it. The enable and disable hooks join and leave the UI system that OnCreated picked up.
 */
#include "ui/Canvas.h"

#include "core/Fields.h"

#include <algorithm>

#include "core/World.h"
#include "ui/UiSystem.h"

namespace platform {

glm::vec2 Canvas::ScreenSize() const
{
    const UiSystem* ui = _membership.Get();
    // Without a UI system the landscape reference stands in, which gives a scale factor of 1.
    return ui ? ui->ScreenSize() : glm::vec2(kReferenceWidth, kReferenceHeight);
}

float Canvas::ScaleFactor() const
{
    return ScaleFactorFor(ScreenSize());
}

glm::vec2 Canvas::ReferenceFor(glm::vec2 screen)
{
    const bool portrait = screen.y > screen.x;
    return portrait ? glm::vec2(kReferenceHeight, kReferenceWidth) : glm::vec2(kReferenceWidth, kReferenceHeight);
}

float Canvas::ScaleFactorFor(glm::vec2 screen)
{
    const glm::vec2 reference = ReferenceFor(screen);
    // The smaller ratio makes the whole reference fit: 2400 × 1080 gives min(1.875, 1.5) = 1.5, so
    // Size() is 1600 × 720.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec2 Canvas::Size() const
{
    return ScreenSize() / ScaleFactor();
}

UiSpace Canvas::Space() const
{
    UiSpace space;
    space.rect = Rect{{0.0f, 0.0f}, Size()};
    const float scale = ScaleFactor();
    space.toScreen[0][0] = scale;
    space.toScreen[1][1] = scale;
    return space;
}

void Canvas::OnCreated()
{
    // Must come before the first Join, which needs to know the system.
    _membership.Take<&UiSystem::AddCanvas, &UiSystem::RemoveCanvas>(GetWorld().Services().ui);
}

void Canvas::OnBecameEnabled()
{
    _membership.Join(*this);
}

void Canvas::OnBecameDisabled()
{
    _membership.Leave();
}

void Canvas::DescribeFields(FieldList<Canvas>& fields)
{
    fields.Add("sortOrder", &Canvas::sortOrder);
}

} // namespace platform
