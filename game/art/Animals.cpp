/*
 * Builds the aviaries' four animals out of primitive meshes. Each builder makes a root node, puts
 * the legs or feet straight under it, then adds a "Body" node at their top and a "Head" node under
 * that, so turning the body carries the torso and head along while the feet stay put. Positions
 * are relative to the parent node, so heights add up: the elephant's skull is centred at 0.7 +
 * 0.55 = 1.25 m. Sizes go to the parts and not to the nodes, which keeps a stretched torso from
 * stretching the head. Loops over -1 and +1 mirror the paired parts.
 */
#include "game/art/Models.h"

#include <array>
#include <utility>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

namespace {

const glm::vec4 kElephantGrey{0.58f, 0.60f, 0.66f, 1.0f};
const glm::vec4 kTusk{0.96f, 0.94f, 0.86f, 1.0f};
const glm::vec4 kGiraffeYellow{0.95f, 0.76f, 0.36f, 1.0f};
const glm::vec4 kGiraffeSpot{0.62f, 0.38f, 0.18f, 1.0f};
const glm::vec4 kPenguinBlack{0.12f, 0.13f, 0.17f, 1.0f};
const glm::vec4 kPenguinWhite{0.96f, 0.96f, 0.95f, 1.0f};
const glm::vec4 kLionTan{0.86f, 0.66f, 0.38f, 1.0f};
const glm::vec4 kLionMane{0.58f, 0.32f, 0.14f, 1.0f};

// Four straight legs under a body `length` long and `width` wide, standing `height` tall.
void FourLegs(platform::World& world, SceneObject& root, float length, float width, float height, float thickness,
              glm::vec4 color)
{
    for (const float front : {-1.0f, 1.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            // Taking the thickness off first keeps the legs' outer sides flush with the given
            // width and length. The elephant's legs stand at x = 0.5 * (0.8 - 0.32) = 0.24, and
            // their outer sides reach 0.24 + 0.16 = 0.4, half the width. All four are named "Leg",
            // so the name alone does not tell them apart.
            AddModelPart(world, root, "Leg", MeshKind::Cylinder,
                         {0.5f * (width - thickness) * side, 0.5f * height, 0.5f * (length - thickness) * front},
                         {thickness, height, thickness}, color);
        }
    }
}

// A pair of eyes on a head, `apart` metres between them, looking along +z.
void Eyes(platform::World& world, SceneObject& head, glm::vec3 between, float apart, float size)
{
    for (const float side : {-1.0f, 1.0f}) {
        SmallDetail(AddModelPart(world, head, side < 0.0f ? "LeftEye" : "RightEye", MeshKind::Sphere,
                                 between + glm::vec3(0.5f * apart * side, 0.0f, 0.0f), glm::vec3(size), kEyeBlack));
    }
}

} // namespace

SceneObject* BuildElephant(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "Elephant");
    FourLegs(world, root, 1.3f, 0.8f, 0.7f, 0.32f, kElephantGrey);
    // Level with the leg tops, so the body leans about that height. The torso spans 0.6 to 1.5 m
    // above the ground and sinks 0.1 m over the legs, which hides the joint.
    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, 0.7f, 0.0f});
    CastShadow(AddModelPart(world, body, "Torso", MeshKind::Sphere, {0.0f, 0.35f, 0.0f}, {1.0f, 0.9f, 1.6f},
                            kElephantGrey),
               0.8f);
    AddModelPart(world, body, "Tail", MeshKind::Cylinder, {0.0f, 0.35f, -0.82f}, {0.05f, 0.35f, 0.05f},
                 Shade(kElephantGrey, 0.8f), AboutX(-30.0f));
    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, 0.55f, 0.8f});
    AddModelPart(world, head, "Skull", MeshKind::Sphere, {0.0f, 0.0f, 0.0f}, glm::vec3(0.62f), kElephantGrey);
    for (const float side : {-1.0f, 1.0f}) {
        AddModelPart(world, head, side < 0.0f ? "LeftEar" : "RightEar", MeshKind::Sphere,
                     {0.38f * side, 0.02f, -0.08f}, {0.08f, 0.55f, 0.45f}, Shade(kElephantGrey, 0.9f));
        // A cone's tip points up until it is turned, and a positive angle about x tips it forward.
        // 90 degrees would aim it straight ahead; 120 aims it 30 degrees below that.
        AddModelPart(world, head, "Tusk", MeshKind::Cone, {0.16f * side, -0.2f, 0.3f}, {0.06f, 0.25f, 0.06f}, kTusk,
                     AboutX(120.0f));
    }
    AddModelPart(world, head, "Trunk", MeshKind::Cylinder, {0.0f, -0.3f, 0.36f}, {0.14f, 0.6f, 0.14f},
                 kElephantGrey, AboutX(15.0f));
    // About 0.33 m from the skull's centre, just beyond its 0.31 m radius, so the eyes show on the
    // surface.
    Eyes(world, head, {0.0f, 0.1f, 0.28f}, 0.3f, 0.06f);
    return &root;
}

SceneObject* BuildGiraffe(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "Giraffe");
    FourLegs(world, root, 0.9f, 0.45f, 1.1f, 0.12f, kGiraffeYellow);
    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, 1.1f, 0.0f});
    CastShadow(AddModelPart(world, body, "Torso", MeshKind::Sphere, {0.0f, 0.2f, 0.0f}, {0.55f, 0.5f, 1.05f},
                            kGiraffeYellow),
               0.55f);
    // Centres near the torso's surface, measured from the body's origin and not the torso's
    // centre; a change to the torso's size or place needs new values here.
    constexpr std::array<glm::vec3, 4> spots{glm::vec3{0.2f, 0.35f, 0.2f}, glm::vec3{-0.21f, 0.3f, -0.15f},
                                             glm::vec3{0.1f, 0.42f, -0.3f}, glm::vec3{-0.12f, 0.44f, 0.28f}};
    for (const glm::vec3& spot : spots) {
        AddModelPart(world, body, "Spot", MeshKind::Sphere, spot, {0.16f, 0.1f, 0.16f}, kGiraffeSpot);
    }
    // Leaning 20 degrees, the neck's top comes to y = 0.85 + 0.6 * 0.94 = 1.41 and z = 0.42 + 0.6
    // * 0.34 = 0.63, at the underside of the skull. It belongs to the body, so turning the head
    // leaves it still.
    AddModelPart(world, body, "Neck", MeshKind::Cylinder, {0.0f, 0.85f, 0.42f}, {0.16f, 1.2f, 0.16f},
                 kGiraffeYellow, AboutX(20.0f));
    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, 1.5f, 0.65f});
    AddModelPart(world, head, "Skull", MeshKind::Box, {0.0f, 0.0f, 0.1f}, {0.2f, 0.2f, 0.38f}, kGiraffeYellow);
    for (const float side : {-1.0f, 1.0f}) {
        AddModelPart(world, head, "Horn", MeshKind::Cylinder, {0.06f * side, 0.16f, -0.02f}, {0.04f, 0.14f, 0.04f},
                     kGiraffeSpot);
    }
    // 0.22 m apart on a skull 0.2 m wide, so the eyes stand out of its sides.
    Eyes(world, head, {0.0f, 0.05f, 0.2f}, 0.22f, 0.045f);
    return &root;
}

SceneObject* BuildPenguin(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "Penguin");
    for (const float side : {-1.0f, 1.0f}) {
        AddModelPart(world, root, "Foot", MeshKind::Box, {0.07f * side, 0.02f, 0.06f}, {0.1f, 0.04f, 0.14f},
                     kBeakOrange);
    }
    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, 0.04f, 0.0f});
    CastShadow(AddModelPart(world, body, "Back", MeshKind::Capsule, {0.0f, 0.28f, 0.0f}, {0.6f, 0.52f, 0.52f},
                            kPenguinBlack),
               0.22f);
    // Narrower than the back and moved forward: its front reaches z = 0.16 against the back's
    // 0.13, so the white shows only in front.
    AddModelPart(world, body, "Belly", MeshKind::Capsule, {0.0f, 0.26f, 0.05f}, {0.48f, 0.42f, 0.44f},
                 kPenguinWhite);
    for (const auto& [name, side] : {std::pair{"LeftWing", -1.0f}, std::pair{"RightWing", 1.0f}}) {
        // Centred on the wing itself with no hinge node, so a rotation would turn it about its
        // middle, not its shoulder.
        AddModelPart(world, body, name, MeshKind::Box, {0.16f * side, 0.3f, 0.0f}, {0.03f, 0.26f, 0.12f},
                     kPenguinBlack);
    }
    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, 0.58f, 0.0f});
    AddModelPart(world, head, "Skull", MeshKind::Sphere, {0.0f, 0.0f, 0.0f}, glm::vec3(0.24f), kPenguinBlack);
    AddModelPart(world, head, "Beak", MeshKind::Cone, {0.0f, -0.02f, 0.14f}, {0.06f, 0.1f, 0.06f}, kBeakOrange,
                 AboutX(90.0f));
    Eyes(world, head, {0.0f, 0.04f, 0.1f}, 0.1f, 0.035f);
    return &root;
}

SceneObject* BuildLion(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "Lion");
    FourLegs(world, root, 0.9f, 0.4f, 0.45f, 0.14f, kLionTan);
    SceneObject& body = AddModelNode(world, &root, "Body", {0.0f, 0.45f, 0.0f});
    // The size applies before the turn, so the capsule's 1.0 m height becomes the lion's length
    // along z. Its width and height are 0.4 m, as a capsule is 0.5 across at scale 1.
    CastShadow(AddModelPart(world, body, "Torso", MeshKind::Capsule, {0.0f, 0.15f, 0.0f}, {0.8f, 1.0f, 0.8f},
                            kLionTan, AboutX(90.0f)),
               0.5f);
    AddModelPart(world, body, "Tail", MeshKind::Cylinder, {0.0f, 0.2f, -0.6f}, {0.04f, 0.5f, 0.04f}, kLionTan,
                 AboutX(-50.0f));
    // Placed at the tail's upper end: y = 0.2 + 0.25 * cos 50 = 0.36, z = -0.6 - 0.25 * sin 50 =
    // -0.79. Move it whenever the tail's length or angle changes.
    AddModelPart(world, body, "TailTuft", MeshKind::Sphere, {0.0f, 0.36f, -0.8f}, glm::vec3(0.1f), kLionMane);
    SceneObject& head = AddModelNode(world, &body, "Head", {0.0f, 0.35f, 0.5f});
    // A flattened disc whose front is at z = 0.11; the face reaches 0.25 and so stands out of it.
    AddModelPart(world, head, "Mane", MeshKind::Sphere, {0.0f, 0.0f, -0.04f}, {0.56f, 0.56f, 0.3f}, kLionMane);
    AddModelPart(world, head, "Face", MeshKind::Sphere, {0.0f, 0.0f, 0.08f}, glm::vec3(0.34f), kLionTan);
    AddModelPart(world, head, "Muzzle", MeshKind::Sphere, {0.0f, -0.06f, 0.22f}, {0.16f, 0.12f, 0.12f},
                 Shade(kLionTan, 1.15f));
    SmallDetail(AddModelPart(world, head, "Nose", MeshKind::Sphere, {0.0f, -0.02f, 0.28f}, glm::vec3(0.05f), kEyeBlack));
    Eyes(world, head, {0.0f, 0.06f, 0.22f}, 0.14f, 0.04f);
    return &root;
}

} // namespace Game
