/*
 * Draws a frame as the world and then the UI, and can time that work into a list of milliseconds,
 * which Percentile sums up from a sorted copy.
 */
#include "Presenter.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

#include "engine/Engine.h"

namespace app {

double FrameTimes::Percentile(double fraction) const
{
    if (milliseconds.empty()) return 0.0;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    // Four samples at fraction 0.5 give rank 2, index 1; the clamp turns rank 0 into the first
    // sample.
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

Presenter::Presenter(platform::Engine& engine)
    : _engine(engine), _world(engine.GetRender()), _ui(engine.GetUi(), engine.GetRender().Sprites(), &engine.GetLog(),
          platform::UiRendererSettings{{}, nullptr, engine.GetRender().Light()})
{
}

void Presenter::Draw(glm::ivec2 size)
{
    _engine.GetUi().SetScreenSize(glm::vec2(size));
    _world.Draw(size);
    _ui.Draw(size);
}

void Presenter::DrawTimed(glm::ivec2 size, FrameTimes& times)
{
    using Clock = std::chrono::steady_clock;
    // Earlier GL work must be finished before the clock starts, or it would count towards this
    // frame.
    glFinish();
    const auto start = Clock::now();
    Draw(size);
    glFinish();
    times.milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

} // namespace app
