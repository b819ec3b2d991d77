#pragma once
// What the game's model files build with (for them only): the engine's model builder under
// short names, the colours the models share (r, g, b, a, each 0..1), and the small details
// (eyes, noses) left out far from the camera, where they would be a pixel or two.

#include <glm/vec4.hpp>

#include "core/SceneObject.h"
#include "render/MeshRenderer.h"
#include "render/ModelBuilder.h"

namespace Game::ModelKit {

using platform::AboutX;
using platform::AboutY;
using platform::AddModelNode;
using platform::AddModelPart;
using platform::CastShadow;
using platform::MeshKind;
using platform::SceneObject;
using platform::Shade;

inline const glm::vec4 kWood{0.72f, 0.52f, 0.32f, 1.0f};
inline const glm::vec4 kDarkWood{0.50f, 0.34f, 0.20f, 1.0f};
inline const glm::vec4 kLeafGreen{0.33f, 0.66f, 0.28f, 1.0f};
inline const glm::vec4 kEyeBlack{0.08f, 0.08f, 0.10f, 1.0f};
inline const glm::vec4 kBeakOrange{1.0f, 0.62f, 0.15f, 1.0f};
inline const glm::vec4 kMetal{0.26f, 0.29f, 0.33f, 1.0f};

// Metres from the camera: a 6 cm eye shows about 3 pixels across there at 1280 x 720.
inline constexpr float kSmallDetailDistance = 14.0f;

inline platform::MeshRenderer& SmallDetail(platform::MeshRenderer& part)
{
    part.hideBeyond = kSmallDetailDistance;
    return part;
}

} // namespace Game::ModelKit
