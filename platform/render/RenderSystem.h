#pragma once
// The engine's registry of what the 3D view shows (no drawing: the renderer reads it).
//   LightSettings - the scene's one directional light and its ambient light; TowardsLight
//   RenderSystem  - owned by the engine (Engine::GetRender): the screen, the enabled cameras,
//                   the light, the mesh renderers and particle effects that are active and
//                   enabled, and the table of UI sprites (Sprites.h) the game adds its icons to

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "render/Sprites.h"

namespace platform {

class Camera;
class MeshRenderer;
class ParticleEffect;
class UiSystem;
class VirtualCamera;

// A warm sun high over the left shoulder of a camera looking along +z, over a sky-blue and earthy
// ambient: faces towards the sun are bright, faces turned away still read by their colour.
// A face turned to the sun and the sky shows about its own colour (sun + sky ≈ 1), so authored
// colours read as written.
struct LightSettings {
    glm::vec3 direction{0.35f, -0.85f, 0.4f};   // where the light travels (any length but 0)
    glm::vec3 color{0.80f, 0.77f, 0.70f};        // the sun's colour and strength
    glm::vec3 ambientColor{0.36f, 0.39f, 0.46f}; // light from the sky, on faces looking up
    glm::vec3 groundColor{0.24f, 0.23f, 0.19f};  // light from the ground, on faces looking down
};

// Unit, towards the sun; straight up for a direction of length 0.
glm::vec3 TowardsLight(const LightSettings& light);

class RenderSystem {
public:
    explicit RenderSystem(UiSystem& ui) : _ui(ui) {}

    // The screen in pixels: the UI's (one screen for both).
    glm::vec2 ScreenSize() const;

    // The enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    Camera* MainCamera() const;

    // The enabled virtual cameras, in the order they were enabled (the camera rig's choice).
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }

    // The light the renderer shades with; change it at any time.
    LightSettings& Light() { return _light; }
    const LightSettings& Light() const { return _light; }

    // The active and enabled mesh renderers, in no fixed order.
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    // Grows whenever a static renderer comes or goes or is marked dirty: a renderer's cached
    // static batch is stale when this differs from the value it was built at.
    uint64_t StaticVersion() const { return _staticVersion; }
    void MarkStaticChanged() { ++_staticVersion; }

    // The active and enabled particle effects, in the order they were enabled.
    const std::vector<ParticleEffect*>& ParticleEffects() const { return _particleEffects; }

    // The sprite names UI images may ask for: the engine's, and the icons the game adds.
    SpriteTable& Sprites() { return _sprites; }
    const SpriteTable& Sprites() const { return _sprites; }

private:
    friend class Camera;
    friend class VirtualCamera;
    friend class MeshRenderer;
    friend class ParticleEffect;
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);
    void AddMeshRenderer(MeshRenderer& renderer);
    void RemoveMeshRenderer(MeshRenderer& renderer);
    void AddParticleEffect(ParticleEffect& effect);
    void RemoveParticleEffect(ParticleEffect& effect);

    UiSystem& _ui;
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    LightSettings _light;
    std::vector<MeshRenderer*> _meshRenderers;
    uint64_t _staticVersion = 0;
    std::vector<ParticleEffect*> _particleEffects;
    SpriteTable _sprites;
};

} // namespace platform
