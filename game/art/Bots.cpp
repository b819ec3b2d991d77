#include "game/art/Models.h"

#include <string>
#include <utility>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

namespace {

// The staff bots' paint: white shells set off by each bot's own colour.
const glm::vec4 kShell{0.92f, 0.93f, 0.95f, 1.0f};
const glm::vec4 kJoint{0.35f, 0.38f, 0.42f, 1.0f};
const glm::vec4 kVisor{0.15f, 0.75f, 0.95f, 1.0f};
const glm::vec4 kCleanerTeal{0.10f, 0.70f, 0.62f, 1.0f};
const glm::vec4 kPorterYellow{0.98f, 0.76f, 0.12f, 1.0f};
const glm::vec4 kMopGrey{0.82f, 0.80f, 0.74f, 1.0f};
const glm::vec4 kBucketBlue{0.22f, 0.45f, 0.85f, 1.0f};

// A limb of the bot: a joint with a stubby segment below it, so rotating the joint swings it.
SceneObject& Limb(platform::World& world, SceneObject& root, std::string name, glm::vec3 joint, float length,
                  float width, glm::vec4 color)
{
    SceneObject& limb = AddModelNode(world, &root, std::move(name), joint);
    AddModelPart(world, limb, "Mesh", MeshKind::Box, {0.0f, -0.5f * length, 0.0f}, {width, length, width}, color);
    return limb;
}

// The robot both bots are made from, about 1.4 m tall, with the figure's joints (Models.h) so
// the character animation walks it: a boxy torso in `trim` over stubby legs, a round head with a
// visor, and arms ending in grey grippers. Returns the root.
SceneObject& BuildRobot(platform::World& world, SceneObject* parent, const char* name, glm::vec4 trim)
{
    constexpr float hip = 0.5f;       // metres above the feet
    constexpr float shoulder = 1.0f;  // metres above the feet
    constexpr float neck = 1.08f;     // metres above the feet
    SceneObject& root = AddModelNode(world, parent, name);

    for (const auto& [legName, side] : {std::pair{"LeftLeg", -1.0f}, std::pair{"RightLeg", 1.0f}}) {
        SceneObject& leg = Limb(world, root, legName, {0.15f * side, hip, 0.0f}, hip - 0.08f, 0.16f, kJoint);
        AddModelPart(world, leg, "Foot", MeshKind::Box, {0.0f, -hip + 0.05f, 0.05f}, {0.24f, 0.1f, 0.34f}, trim);
    }

    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, hip, 0.0f});
    platform::MeshRenderer& torso =
        AddModelPart(world, body, "Torso", MeshKind::Box, {0.0f, 0.27f, 0.0f}, {0.62f, 0.54f, 0.44f}, kShell);
    CastShadow(torso, 0.4f);
    AddModelPart(world, body, "Stripe", MeshKind::Box, {0.0f, 0.12f, 0.0f}, {0.64f, 0.1f, 0.46f}, trim);
    AddModelPart(world, body, "Light", MeshKind::Sphere, {0.0f, 0.36f, 0.225f}, glm::vec3(0.1f), trim);

    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, neck - hip, 0.0f});
    AddModelPart(world, head, "Neck", MeshKind::Cylinder, {0.0f, 0.03f, 0.0f}, {0.14f, 0.08f, 0.14f}, kJoint);
    AddModelPart(world, head, "Dome", MeshKind::Sphere, {0.0f, 0.2f, 0.0f}, {0.42f, 0.36f, 0.4f}, kShell);
    AddModelPart(world, head, "Visor", MeshKind::Box, {0.0f, 0.21f, 0.17f}, {0.32f, 0.11f, 0.08f}, kVisor);
    AddModelPart(world, head, "Antenna", MeshKind::Cylinder, {0.0f, 0.44f, 0.0f}, {0.03f, 0.16f, 0.03f}, kJoint);
    AddModelPart(world, head, "AntennaTip", MeshKind::Sphere, {0.0f, 0.53f, 0.0f}, glm::vec3(0.07f), trim);

    for (const auto& [armName, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        SceneObject& arm = Limb(world, root, armName, {0.39f * side, shoulder, 0.0f}, 0.42f, 0.12f, trim);
        AddModelPart(world, arm, "Gripper", MeshKind::Sphere, {0.0f, -0.45f, 0.0f}, glm::vec3(0.15f), kJoint);
    }
    return root;
}

} // namespace

SceneObject* BuildCleanerBot(platform::World& world, SceneObject* parent)
{
    SceneObject& root = BuildRobot(world, parent, "CleanerBot", kCleanerTeal);
    // A mop in the right gripper, its head on the ground ahead, and a bucket on the back.
    SceneObject& arm = *root.FindChild("RightArm");
    SceneObject& mop = AddModelNode(world, &arm, "Mop", {0.1f, -0.45f, 0.1f});
    mop.SetLocalRotation(AboutX(35.0f));
    AddModelPart(world, mop, "Handle", MeshKind::Cylinder, {0.0f, 0.0f, 0.0f}, {0.06f, 1.3f, 0.06f}, kWood);
    AddModelPart(world, mop, "MopHead", MeshKind::Box, {0.0f, -0.62f, 0.0f}, {0.5f, 0.14f, 0.22f}, kMopGrey);
    SceneObject& body = *root.FindChild("Body");
    AddModelPart(world, body, "Bucket", MeshKind::Cylinder, {0.0f, 0.3f, -0.32f}, {0.3f, 0.3f, 0.3f}, kBucketBlue);
    return &root;
}

SceneObject* BuildPorterBot(platform::World& world, SceneObject* parent)
{
    SceneObject& root = BuildRobot(world, parent, "PorterBot", kPorterYellow);
    // A basket held in front of the chest: carried rolls stack up from its floor.
    SceneObject& body = *root.FindChild("Body");
    SceneObject& basket = AddModelNode(world, &body, "Basket", {0.0f, 0.3f, 0.42f});
    AddModelPart(world, basket, "Floor", MeshKind::Box, {0.0f, -0.02f, 0.0f}, {0.5f, 0.04f, 0.36f}, kWood);
    for (const float side : {-1.0f, 1.0f}) {
        AddModelPart(world, basket, side < 0.0f ? "LeftSide" : "RightSide", MeshKind::Box, {0.24f * side, 0.08f, 0.0f},
                     {0.04f, 0.2f, 0.36f}, kDarkWood);
    }
    AddModelPart(world, basket, "Front", MeshKind::Box, {0.0f, 0.08f, 0.17f}, {0.5f, 0.2f, 0.04f}, kDarkWood);
    AddModelPart(world, body, "Badge", MeshKind::Box, {0.0f, 0.42f, -0.225f}, {0.22f, 0.14f, 0.02f}, kPorterYellow);
    return &root;
}

} // namespace Game
