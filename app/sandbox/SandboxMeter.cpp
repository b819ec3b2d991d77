/*
 * Sums the ground distance between a walker's successive positions and shows the total as a
 * repeating fill and a rounded label.
 */
#include "SandboxMeter.h"

#include <cmath>
#include <fmt/format.h>

#include "core/SceneObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace app {

void SandboxMeter::OnFirstFrame()
{
    Update();
}

void SandboxMeter::Update()
{
    const platform::SceneObject* w = walker.Get();
    if (!w) return;
    const glm::vec3 at = w->Position();
    if (_hasLast) _walked += std::hypot(at.x - _lastX, at.z - _lastZ);
    _hasLast = true;
    _lastX = at.x;
    _lastZ = at.z;
    // With a 40 m lap, 50 m walked leaves 10, a quarter fill.
    if (platform::Image* b = bar.Get()) b->SetFillAmount(std::fmod(_walked, lapLength) / lapLength);
    if (platform::Text* t = label.Get()) t->text = fmt::format("Walked {:.0f} m", _walked);
}

} // namespace app
