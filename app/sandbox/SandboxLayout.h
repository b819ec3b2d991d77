#pragma once
// Keeps the sandbox's screen texts apart and readable on a window of any shape.
//   SandboxLayout - on a canvas stubbier than its reference (taller than 16:9 in landscape,
//                   wider than 9:16 in portrait), whose units come out small on screen (the
//                   canvas keeps the reference's long side, ui/Canvas.h), the corner panels, the
//                   meter and the hint grow by up to maxGrowth; the hint wraps to the width left
//                   to it and sits at the bottom edge, the meter above it
//
// Placed once when created and again whenever the canvas changes size (a window resized).

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class RectTransform;
} // namespace platform

namespace app {

class SandboxLayout : public platform::ComponentOf<SandboxLayout> {
public:
    // --- Configuration ---
    platform::Ref<platform::RectTransform> title;  // top left
    platform::Ref<platform::RectTransform> coins;  // top right
    platform::Ref<platform::RectTransform> meter;  // bottom centre, its label above it
    platform::Ref<platform::RectTransform> hint;   // bottom edge, two lines high
    float margin = 24.0f;                          // canvas units from the screen's edges
    float hintWidth = 1200.0f;                     // hint units at the most
    float maxGrowth = 1.6f;

    // How much the interface grows on a canvas of `size` units: its short side over 720 units,
    // so 1 on the reference's shape or a longer one, more the stubbier.
    static float GrowthFor(glm::vec2 size, float maxGrowth);
    // Places the elements on a canvas of `size` units.
    void Fit(glm::vec2 size);

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    glm::vec2 _fittedTo{0.0f}; // the canvas size last fitted to
};

} // namespace app
