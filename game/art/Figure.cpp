/*
 * Builds a person whose limbs swing from their joints. The joint heights are measured from the
 * feet, and the arms and legs are children of the root, so they use those heights directly; the
 * head is a child of the body and has the hip height taken off. Because the arms are not under
 * "Body", leaning the body does not move them.
 */
#include "game/art/Models.h"

#include <string>
#include <utility>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

namespace {

// A limb: a joint object with the limb hanging below it, so rotating the joint swings the limb.
SceneObject& Limb(platform::World& world, SceneObject& root, std::string name, glm::vec3 joint, float length,
                  float width, glm::vec4 color)
{
    // The node sits at the joint and keeps no size, so a shoe or hand added to it later is not
    // stretched with the limb.
    SceneObject& limb = AddModelNode(world, &root, std::move(name), joint);
    // A capsule is 0.5 across at scale 1.
    AddModelPart(world, limb, "Mesh", MeshKind::Capsule, {0.0f, -0.5f * length, 0.0f},
                 {2.0f * width, length, 2.0f * width}, color);
    return limb;
}

} // namespace

SceneObject* BuildFigure(platform::World& world, SceneObject* parent, const FigureColors& colors)
{
    // Chunky proportions (a big head, short thick limbs) read as friendly from far above.
    constexpr float hip = 0.72f;      // metres above the feet
    constexpr float shoulder = 1.25f; // metres above the feet
    constexpr float neck = 1.30f;     // metres above the feet
    SceneObject& root = AddModelNode(world, parent, "Figure");

    for (const auto& [name, side] : {std::pair{"LeftLeg", -1.0f}, std::pair{"RightLeg", 1.0f}}) {
        // The leg stops 0.05 m above the ground, inside the shoe, which fills 0 to 0.1 m.
        SceneObject& leg = Limb(world, root, name, {0.13f * side, hip, 0.0f}, hip - 0.05f, 0.2f, colors.trousers);
        AddModelPart(world, leg, "Shoe", MeshKind::Box, {0.0f, -hip + 0.05f, 0.04f}, {0.2f, 0.1f, 0.3f},
                     colors.shoes);
    }

    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, hip, 0.0f});
    platform::MeshRenderer& torso = AddModelPart(world, body, "Torso", MeshKind::Capsule, {0.0f, 0.30f, 0.0f},
                                                 {1.1f, 0.68f, 0.8f}, colors.shirt);
    CastShadow(torso, 0.4f);
    // Covers the place where the torso's round lower end narrows.
    AddModelPart(world, body, "Belt", MeshKind::Cylinder, {0.0f, 0.07f, 0.0f}, {0.5f, 0.12f, 0.38f}, colors.trousers);

    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, neck - hip, 0.0f});
    AddModelPart(world, head, "Face", MeshKind::Sphere, {0.0f, 0.2f, 0.0f}, glm::vec3(0.42f), colors.skin);
    // Slightly wider than the face and set higher and further back, so it caps the skull and
    // leaves the eyes clear.
    AddModelPart(world, head, "Hair", MeshKind::Sphere, {0.0f, 0.31f, -0.03f}, {0.45f, 0.26f, 0.44f}, colors.hair);
    for (const float side : {-1.0f, 1.0f}) {
        SmallDetail(AddModelPart(world, head, side < 0.0f ? "LeftEye" : "RightEye", MeshKind::Sphere,
                                 {0.085f * side, 0.22f, 0.185f}, glm::vec3(0.065f), kEyeBlack));
    }
    SmallDetail(AddModelPart(world, head, "Nose", MeshKind::Sphere, {0.0f, 0.16f, 0.2f}, glm::vec3(0.06f),
                             Shade(colors.skin, 0.92f)));

    for (const auto& [name, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        // The arm's inner side is at 0.36 - 0.075 = 0.285 m and the torso's side at 0.275, so a
        // swinging arm clears it by a centimetre.
        SceneObject& arm = Limb(world, root, name, {0.36f * side, shoulder, 0.0f}, 0.5f, 0.15f, colors.shirt);
        AddModelPart(world, arm, "Hand", MeshKind::Sphere, {0.0f, -0.52f, 0.0f}, glm::vec3(0.17f), colors.skin);
    }
    return &root;
}

} // namespace Game
