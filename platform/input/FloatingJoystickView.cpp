#include "input/FloatingJoystickView.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace platform {

namespace {

void Place(Image& image, glm::vec2 screenPoint, float diameter)
{
    RectTransform* rt = image.Owner().GetComponent<RectTransform>();
    if (!rt) return;
    rt->sizeDelta = glm::vec2(diameter);
    rt->SetScreenPosition(screenPoint);
}

void Show(Image* image, bool shown)
{
    if (image && image->Owner().ActiveSelf() != shown) image->Owner().SetActive(shown);
}

} // namespace

void FloatingJoystickView::OnCreated()
{
    Engine* engine = Engine::Current();
    _input = engine ? &engine->GetInput() : nullptr;
    Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas) canvas = Owner().AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    const float reach = _input ? _input->GetJoystick().settings.radius : JoystickSettings{}.radius;
    _base = MakePart(kBaseName, baseColor, 2.0f * reach);
    _knob = MakePart(kKnobName, knobColor, knobDiameter);
    Show(_base.Get(), false);
    Show(_knob.Get(), false);
}

Image* FloatingJoystickView::MakePart(std::string_view name, Color color, float diameter)
{
    SceneObject* part = nullptr;
    for (SceneObject* child : Owner().Children()) {
        if (child->Name() == name) part = child;
    }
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
    return image;
}

void FloatingJoystickView::LateUpdate()
{
    Image* base = _base.Get();
    Image* knob = _knob.Get();
    const JoystickState* state = _input ? &_input->GetJoystick().State() : nullptr;
    const bool shown = state && state->visible;
    Show(base, shown);
    Show(knob, shown);
    if (!shown) return;
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (base) Place(*base, state->baseCenter, 2.0f * state->radius / scale);
    if (knob) Place(*knob, state->knobPosition, knobDiameter);
}

} // namespace platform
