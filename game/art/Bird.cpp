/*
 * Builds a bird in one colour, with the belly, tail and wings tinted from it. Unlike the other
 * animals it has no "Body" or "Head" node: its parts sit straight under the root, and only the
 * wings get nodes of their own, as hinges.
 */
#include "game/art/Models.h"

#include <glm/common.hpp>
#include <utility>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

SceneObject* BuildBird(platform::World& world, SceneObject* parent, glm::vec4 color)
{
    SceneObject& root = AddModelNode(world, parent, "Bird");
    for (const float side : {-1.0f, 1.0f}) {
        AddModelPart(world, root, "Leg", MeshKind::Cylinder, {0.05f * side, 0.05f, 0.0f}, {0.03f, 0.1f, 0.03f},
                     kBeakOrange);
    }
    CastShadow(AddModelPart(world, root, "BirdBody", MeshKind::Sphere, {0.0f, 0.22f, 0.0f},
                                      {0.3f, 0.27f, 0.38f}, color),
                         0.2f);
    // Halfway to white, alpha included: the default red (0.95, 0.35, 0.30) gives (0.975, 0.675,
    // 0.65).
    AddModelPart(world, root, "Belly", MeshKind::Sphere, {0.0f, 0.19f, 0.05f}, {0.24f, 0.2f, 0.28f},
                 glm::mix(color, glm::vec4(1.0f), 0.5f));
    AddModelPart(world, root, "Head", MeshKind::Sphere, {0.0f, 0.39f, 0.13f}, glm::vec3(0.2f), color);
    AddModelPart(world, root, "Beak", MeshKind::Cone, {0.0f, 0.38f, 0.26f}, {0.07f, 0.1f, 0.07f},
                 kBeakOrange, AboutX(90.0f));
    for (const float side : {-1.0f, 1.0f}) {
        SmallDetail(AddModelPart(world, root, side < 0.0f ? "LeftEye" : "RightEye", MeshKind::Sphere,
                                 {0.06f * side, 0.42f, 0.21f}, glm::vec3(0.04f), kEyeBlack));
    }
    AddModelPart(world, root, "Tail", MeshKind::Box, {0.0f, 0.27f, -0.22f}, {0.14f, 0.03f, 0.16f}, Shade(color, 0.8f),
                 AboutX(-25.0f));
    // Folded along the body's sides; rotating a wing about z lifts it out.
    for (const auto& [name, side] : {std::pair{"LeftWing", -1.0f}, std::pair{"RightWing", 1.0f}}) {
        // The node is the hinge and the feathers hang below it, from 0.005 above to 0.145 under,
        // so turning the node swings the wing from its top edge. Centring the feathers on the node
        // would make them spin in place.
        SceneObject& wing = AddModelNode(world, &root, name, {0.13f * side, 0.3f, -0.02f});
        AddModelPart(world, wing, "Feathers", MeshKind::Box, {0.02f * side, -0.07f, 0.0f}, {0.04f, 0.15f, 0.26f},
                     Shade(color, 0.82f));
    }
    return &root;
}

} // namespace Game
