/*
 * Derives canvas size and scale from the current screen size on each call, so a resize needs no
 * notification here. The UI system is looked up once, at creation, and told whenever the canvas is
 * enabled or disabled.
 */
#include "ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/UiSystem.h"

namespace platform {

glm::vec2 Canvas::ScreenSize() const
{
    return _ui ? _ui->ScreenSize() : glm::vec2(kReferenceWidth, kReferenceHeight);
}

float Canvas::ScaleFactor() const
{
    return ScaleFactorFor(ScreenSize());
}

float Canvas::ScaleFactorFor(glm::vec2 screen)
{
    // A 1920 × 1440 screen gives min(1.5, 2) = 1.5, hence a canvas of 1280 × 960 units.
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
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
    Engine* engine = Engine::Current();
    _ui = engine ? &engine->GetUi() : nullptr;
}

void Canvas::OnBecameEnabled()
{
    if (_ui) _ui->AddCanvas(*this);
}

void Canvas::OnBecameDisabled()
{
    if (_ui) _ui->RemoveCanvas(*this);
}

} // namespace platform
