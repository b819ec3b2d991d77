/*
 * Builds a canvas with a base and a knob image when the component is created, then shows, hides
 * and places them from the engine's joystick state. LateUpdate runs after the frame's input phase,
 * so the images follow the current pointer. The view only reads the joystick and never changes it.
 */
#include "input/FloatingJoystickView.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "core/World.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace platform {

namespace {

void Place(RectTransform* rt, glm::vec2 screenPoint, float diameter)
{
    if (!rt) return;
    rt->sizeDelta = glm::vec2(diameter);
    rt->SetScreenPosition(screenPoint);
}

void Show(Image* image, bool shown)
{
    // Calls SetActive only on a change, as this runs for both images every frame.
    if (image && image->Owner().ActiveSelf() != shown) image->Owner().SetActive(shown);
}

} // namespace

void FloatingJoystickView::OnCreated()
{
    _input = GetWorld().Services().input;
    // A canvas already on the object, as on a copy of a created view, is reused and given this
    // view's sort order.
    Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas) canvas = Owner().AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    _canvas = canvas;
    const float reach = _input ? _input->GetJoystick().settings.radius : JoystickSettings{}.radius;
    _base = MakePart(kBaseName, baseColor, 2.0f * reach);
    _knob = MakePart(kKnobName, knobColor, knobDiameter);
    Show(_base.image.Get(), false);
    Show(_knob.image.Get(), false);
}

// Finds or makes the child, its rect and its image one by one, then applies the settings either
// way, so a reused part ends up like a new one.
FloatingJoystickView::Part FloatingJoystickView::MakePart(std::string_view name, Color color, float diameter)
{
    SceneObject* part = Owner().FindChild(name);
    if (!part) part = GetWorld().CreateObject(std::string(name), &Owner());
    RectTransform* rt = part->GetComponent<RectTransform>();
    if (!rt) rt = part->AddComponent<RectTransform>();
    // Anchored at the lower left, so positions read as screen points over the canvas scale.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = glm::vec2(diameter);
    Image* image = part->GetComponent<Image>();
    if (!image) image = part->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return {image, rt};
}

void FloatingJoystickView::LateUpdate()
{
    Image* base = _base.image.Get();
    Image* knob = _knob.image.Get();
    // Without an input the state is null, which counts as hidden; past the early return below it
    // is non-null.
    const JoystickState* state = _input ? &_input->GetJoystick().State() : nullptr;
    const bool shown = state && state->visible;
    Show(base, shown);
    Show(knob, shown);
    if (!shown) return;
    const Canvas* canvas = _canvas.Get();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The radius is in screen pixels and sizeDelta in canvas units, hence the division: radius 100
    // at scale 2 gives 100 units, drawn 200 pixels wide. The knob's diameter is already in canvas
    // units.
    if (base) Place(_base.rect.Get(), state->baseCenter, 2.0f * state->radius / scale);
    if (knob) Place(_knob.rect.Get(), state->knobPosition, knobDiameter);
}

} // namespace platform
