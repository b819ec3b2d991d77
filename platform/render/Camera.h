#pragma once
// A camera: where the 3D view is seen from and what it draws.
//   Camera - perspective projection, culling mask, clear colour; the main camera
//
// The world is left-handed like the transforms (right +x, up +y, forward +z); a camera looks
// along its object's forward axis with its up axis up. Viewport coordinates: x and y from 0 to 1
// across the screen (origin at the bottom left), z the distance in front of the camera along
// its forward axis (negative behind it). A point behind the camera comes out mirrored, as the
// perspective divide leaves it. The aspect ratio is the screen's (UiSystem::ScreenSize).
//
// The field of view spans the screen's height. A camera that keeps its width in portrait lets it
// span the width instead while the screen is taller than wide, so turning a phone upright shows
// as much of the world across as a square screen does, with more above and below; at a square
// the two agree.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/Component.h"
#include "core/SystemMembership.h"
#include "render/RenderLayers.h"

namespace platform {

class RenderSystem;

class Camera : public ComponentOf<Camera> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Camera>& fields);

    // --- Configuration ---
    float fieldOfView = 50.0f;      // degrees, vertical
    float nearClip = 0.3f;          // metres
    float farClip = 300.0f;         // metres
    LayerMask cullingMask = kEverything;
    glm::vec4 clearColor{0.53f, 0.78f, 0.92f, 1.0f}; // a clear sky
    bool isMain = true;             // a candidate for Camera::Main()
    bool keepWidthInPortrait = false; // on a portrait screen fieldOfView spans the width (above)

    // The enabled main camera of the world that was enabled first; nullptr when none (and in a
    // world without an engine).
    static Camera* Main(const World& world);

    float Aspect() const; // screen width / height
    // Degrees: the vertical field of view the projection uses on this screen.
    float VerticalFieldOfView() const;
    // The vertical field of view, in degrees, of a camera with `fieldOfView` on a screen of
    // `aspect` (width / height), by the rule above.
    static float VerticalFieldOfViewFor(float fieldOfView, float aspect, bool keepWidthInPortrait);
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Screen pixels (origin bottom left) and the depth as in viewport coordinates.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

protected:
    void OnCreated() override;
    void OnBecameEnabled() override;
    void OnBecameDisabled() override;

private:
    RenderSystem* Render() const { return _membership.Get(); } // its world's; nullptr without an engine

    SystemMembership<RenderSystem, Camera> _membership;
};

} // namespace platform
