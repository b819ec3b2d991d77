#pragma once
// The engine's own component types, by the names a level file and the inspector use.
//   RegisterEngineComponents - Camera, VirtualCamera, CameraBrain, MeshRenderer, ParticleEffect,
//                              the colliders and bodies, the navigation pieces, AudioSource and
//                              the UI elements (Canvas, RectTransform, Image, Text, Button, ...);
//                              the engine calls it for its world when it starts

namespace platform {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace platform
