/*
 * Registers the engine's own component types, from cameras to UI widgets, in the registry it is
 * given, each under a string equal to its class name. Engine's constructor calls it once with its
 * world's registry, so the types are known before a caller can use the engine. Register is a
 * template called with the concrete class, which is why the component headers are included here.
 */
#include "engine/EngineComponents.h"

#include "audio/AudioSource.h"
#include "core/ComponentRegistry.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/VirtualCamera.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace platform {

// The registry is only borrowed for the call. A new engine component needs its header above and a
// line here.
void RegisterEngineComponents(ComponentRegistry& registry)
{
    // The string is written out by hand, not derived from the type, so renaming a class leaves its
    // registered name unchanged until the string is edited too.
    registry.Register<Camera>("Camera");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CharacterController>("CharacterController");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<NavMeshObstacle>("NavMeshObstacle");
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Selectable>("Selectable");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
}

} // namespace platform
