#pragma once
// The sandbox's fill bar: how far the figure has walked, a lap of `lapLength` filling the bar.
//   SandboxMeter - reads its walker's position each frame; writes the bar and its label

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class Image;
class SceneObject;
class Text;
} // namespace platform

namespace app {

class SandboxMeter : public platform::ComponentOf<SandboxMeter> {
public:
    // --- Configuration ---
    platform::Ref<platform::SceneObject> walker;
    platform::Ref<platform::Image> bar;
    platform::Ref<platform::Text> label;
    float lapLength = 40.0f; // metres walked to fill the bar once

protected:
    void OnFirstFrame() override;
    void Update() override;

private:
    float _walked = 0.0f; // metres
    bool _hasLast = false;
    float _lastX = 0.0f;
    float _lastZ = 0.0f;
};

} // namespace app
