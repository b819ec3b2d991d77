#pragma once
// Draws the engine's frame: the 3D view, then the UI over it; render-pass timing.
//   Presenter     - needs a current OpenGL 3.3 context for its whole life
//   FrameTimes    - render-pass durations and their median and 99th percentile

#include <chrono>
#include <glm/vec2.hpp>
#include <vector>

#include "render/Renderer.h"
#include "render/UiRenderer.h"

namespace platform {
class Engine;
}

namespace app {

struct FrameTimes {
    std::vector<double> milliseconds;

    double Median() const { return Percentile(0.5); }
    double Percentile(double fraction) const; // nearest rank; 0 when empty
};

class Presenter {
public:
    explicit Presenter(platform::Engine& engine);

    // Draws the frame into the bound framebuffer of `size` pixels.
    void Draw(glm::ivec2 size);
    // Draws the frame between two glFinish calls and records how long the drawing took.
    void DrawTimed(glm::ivec2 size, FrameTimes& times);
    // What the last 3D view's drawing did.
    platform::RenderStats WorldStats() const { return _world.LastStats(); }

private:
    platform::Engine& _engine;
    platform::Renderer _world;
    platform::UiRenderer _ui;
};

} // namespace app
