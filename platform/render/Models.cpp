/*
 * Assembles small props, a person and a bird out of unit-sized primitives, as trees of scene
 * objects under one root each. Every builder makes an empty root first, then hangs coloured parts
 * from it or from unscaled joint objects, so each position is an offset in metres from the parent.
 * Parts are stacked with small overlaps, so a changed size usually means moving its neighbours
 * too. Static batching and layers are applied afterwards, by walking the finished tree and
 * touching whatever hangs in it at that moment.
 */
#include "render/Models.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

#include "core/SceneObject.h"
#include "core/World.h"
#include "render/MeshRenderer.h"

namespace platform {

namespace {

const glm::vec4 kWood{0.72f, 0.52f, 0.32f, 1.0f};
const glm::vec4 kDarkWood{0.50f, 0.34f, 0.20f, 1.0f};
// Both the tree and the bush take this and tint it per part, so a change here recolours both.
const glm::vec4 kLeafGreen{0.33f, 0.66f, 0.28f, 1.0f};
const glm::vec4 kEyeBlack{0.08f, 0.08f, 0.10f, 1.0f};
// Colours the bird's legs as well as its beak.
const glm::vec4 kBeakOrange{1.0f, 0.62f, 0.15f, 1.0f};
const glm::vec4 kMetal{0.26f, 0.29f, 0.33f, 1.0f};

// Scales r, g and b and keeps alpha. Nothing is clamped, so factors above 1 are used only on
// kLeafGreen, which has room: 0.66 * 1.12 is about 0.74. Colours passed in by a caller are only
// ever darkened.
glm::vec4 Shade(glm::vec4 color, float factor)
{
    return {glm::vec3(color) * factor, color.a};
}

// A positive angle turns +y towards +z, so 90 degrees points a cone's apex forward.
glm::quat AboutX(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

glm::quat AboutY(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// An empty object: a model's root, or a joint that parts hang from.
SceneObject& Node(World& world, SceneObject* parent, std::string name, glm::vec3 position = glm::vec3(0.0f))
{
    // A null parent makes the object a root of the world. The scale is left alone here, so a joint
    // does not stretch what hangs from it.
    SceneObject& node = *world.CreateObject(std::move(name), parent);
    node.SetLocalPosition(position);
    return node;
}

// A visible part: its scale is its size, as meshes are unit sized.
MeshRenderer& Part(World& world, SceneObject& parent, std::string name, MeshKind kind, glm::vec3 position,
                   glm::vec3 size, glm::vec4 color, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
{
    SceneObject& object = Node(world, &parent, std::move(name), position);
    // The scale goes on this leaf object, not on its parent. Anything attached below a part would
    // inherit its size as a stretch, so children belong on a Node or Limb instead.
    object.SetLocalScale(size);
    object.SetLocalRotation(rotation);
    // The component starts with a material of its own, so an effect such as greying a whole model
    // has to be set on each part's renderer. No MarkDirty() is needed after the fields below, as a
    // new renderer is not static.
    MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.color = color;
    return renderer;
}

// A positive radius overrides the one ShadowRadius() derives from the part's own scale, which
// would be wrong for many parts: the torso capsule has scale 1.1 but is 0.55 m wide, and would get
// 0.605 instead of 0.4. The override is in plain metres, so scaling the model's root does not
// change it.
void CastShadow(MeshRenderer& renderer, float radius)
{
    renderer.castsShadow = true;
    renderer.shadowRadius = radius;
}

// A limb: a joint object with the limb hanging below it, so rotating the joint swings the limb.
SceneObject& Limb(World& world, SceneObject& root, std::string name, glm::vec3 joint, float length, float width,
                  glm::vec4 color)
{
    // The joint stays unscaled and the capsule is pushed down by half its length, so its top end
    // sits exactly on the pivot. Extra parts such as a shoe or hand can then be placed in metres
    // below the joint and swing with it.
    SceneObject& limb = Node(world, &root, std::move(name), joint);
    // A capsule is 0.5 across at scale 1.
    Part(world, limb, "Mesh", MeshKind::Capsule, {0.0f, -0.5f * length, 0.0f}, {2.0f * width, length, 2.0f * width},
         color);
    return limb;
}

// Parent first, then children, to any depth. Objects attached to a model later, such as something
// put in a figure's hand, are reached too.
template <typename F>
void Visit(SceneObject& object, const F& visit)
{
    visit(object);
    for (SceneObject* child : object.Children()) Visit(*child, visit);
}

} // namespace

SceneObject* BuildFigure(World& world, SceneObject* parent, const FigureColors& colors)
{
    // Chunky proportions (a big head, short thick limbs) read as friendly from far above.
    constexpr float hip = 0.72f;      // metres above the feet
    // The arms hang from the root, so this height is used as it is; the neck height below is
    // converted to an offset from the hip.
    constexpr float shoulder = 1.25f; // metres above the feet
    constexpr float neck = 1.30f;     // metres above the feet
    SceneObject& root = Node(world, parent, "Figure");

    for (const auto& [name, side] : {std::pair{"LeftLeg", -1.0f}, std::pair{"RightLeg", 1.0f}}) {
        // The leg stops 0.05 above the ground, at the middle of the shoe. With the hip at 0.72 the
        // capsule spans y = 0.72 down to 0.05.
        SceneObject& leg = Limb(world, root, name, {0.13f * side, hip, 0.0f}, hip - 0.05f, 0.2f, colors.trousers);
        // Centred 0.67 below the hip and 0.1 high, so the sole lands at y = 0. The 0.04 shift in z
        // makes the toes stick out forwards.
        Part(world, leg, "Shoe", MeshKind::Box, {0.0f, -hip + 0.05f, 0.04f}, {0.2f, 0.1f, 0.3f}, colors.shoes);
    }

    // The pivot is at the hips, so turning Body bends the torso and head together. The arms are
    // children of the root and do not follow; an animator that leans the body has to move them as
    // well.
    SceneObject& body = Node(world, &root, "Body", {0.0f, hip, 0.0f});
    MeshRenderer& torso = Part(world, body, "Torso", MeshKind::Capsule, {0.0f, 0.30f, 0.0f}, {1.1f, 0.68f, 0.8f},
                               colors.shirt);
    CastShadow(torso, 0.4f);
    Part(world, body, "Belt", MeshKind::Cylinder, {0.0f, 0.07f, 0.0f}, {0.5f, 0.12f, 0.38f}, colors.trousers);

    // Body already sits at hip height, so only the difference is added: 1.30 - 0.72 = 0.58. The
    // pivot is at the neck and the face is centred 0.2 above it, so a nod turns about the neck.
    SceneObject& head = Node(world, &body, "Head", {0.0f, neck - hip, 0.0f});
    Part(world, head, "Face", MeshKind::Sphere, {0.0f, 0.2f, 0.0f}, glm::vec3(0.42f), colors.skin);
    Part(world, head, "Hair", MeshKind::Sphere, {0.0f, 0.31f, -0.03f}, {0.45f, 0.26f, 0.44f}, colors.hair);
    for (const float side : {-1.0f, 1.0f}) {
        // The centres lie just under the face's surface, so about half of each eye shows. Moving
        // or shrinking the face can bury them.
        Part(world, head, side < 0.0f ? "LeftEye" : "RightEye", MeshKind::Sphere, {0.085f * side, 0.22f, 0.185f},
             glm::vec3(0.065f), kEyeBlack);
    }
    Part(world, head, "Nose", MeshKind::Sphere, {0.0f, 0.16f, 0.2f}, glm::vec3(0.06f), Shade(colors.skin, 0.92f));

    for (const auto& [name, side] : {std::pair{"LeftArm", -1.0f}, std::pair{"RightArm", 1.0f}}) {
        // The arm is 0.15 wide, so its inner side is at x = 0.285, just outside the torso's 0.275.
        // A wider shirt or arm needs a larger offset than 0.36.
        SceneObject& arm = Limb(world, root, name, {0.36f * side, shoulder, 0.0f}, 0.5f, 0.15f, colors.shirt);
        Part(world, arm, "Hand", MeshKind::Sphere, {0.0f, -0.52f, 0.0f}, glm::vec3(0.17f), colors.skin);
    }
    return &root;
}

SceneObject* BuildTree(World& world, SceneObject* parent)
{
    SceneObject& root = Node(world, parent, "Tree");
    Part(world, root, "Trunk", MeshKind::Cylinder, {0.0f, 0.6f, 0.0f}, {0.24f, 1.2f, 0.24f}, kDarkWood);
    // The crown's underside is at 1.65 - 0.625 = 1.025, below the trunk's top at 1.2, so the trunk
    // ends hidden inside the leaves.
    MeshRenderer& crown = Part(world, root, "Crown", MeshKind::Sphere, {0.0f, 1.65f, 0.0f}, {1.4f, 1.25f, 1.4f}, kLeafGreen);
    CastShadow(crown, 0.8f);
    Part(world, root, "CrownTop", MeshKind::Sphere, {0.22f, 2.2f, -0.1f}, glm::vec3(0.8f), Shade(kLeafGreen, 1.12f));
    Part(world, root, "CrownSide", MeshKind::Sphere, {-0.45f, 1.5f, 0.2f}, glm::vec3(0.7f), Shade(kLeafGreen, 0.9f));
    return &root;
}

SceneObject* BuildFenceSegment(World& world, SceneObject* parent, float length, glm::vec4 color)
{
    // Zero and negative lengths become 0.1, so the rails never get an empty or mirrored scale.
    length = std::max(length, 0.1f);
    SceneObject& root = Node(world, parent, "FenceSegment");
    for (const float side : {-0.5f, 0.5f}) {
        // Posts are centred on the segment's ends, so segments placed `length` apart in a row
        // share post positions. The whole piece is 0.12 longer than `length`, or 0.15 at the caps.
        Part(world, root, "Post", MeshKind::Box, {side * length, 0.45f, 0.0f}, {0.12f, 0.9f, 0.12f}, color);
        Part(world, root, "PostCap", MeshKind::Box, {side * length, 0.92f, 0.0f}, {0.15f, 0.05f, 0.15f},
             Shade(color, 0.85f));
    }
    for (const float height : {0.35f, 0.7f}) {
        // Rails run from post centre to post centre, which hides their ends inside the posts.
        Part(world, root, "Rail", MeshKind::Box, {0.0f, height, 0.0f}, {length, 0.08f, 0.05f}, Shade(color, 0.95f));
    }
    return &root;
}

SceneObject* BuildRock(World& world, SceneObject* parent)
{
    const glm::vec4 stone{0.62f, 0.62f, 0.64f, 1.0f};
    SceneObject& root = Node(world, parent, "Rock");
    // Half the height equals the centre's y, here and for the pebble, so both touch the ground.
    // Turning about y keeps that true.
    MeshRenderer& big = Part(world, root, "Stone", MeshKind::Sphere, {0.0f, 0.3f, 0.0f}, {0.95f, 0.6f, 0.8f}, stone,
                             AboutY(20.0f));
    CastShadow(big, 0.55f);
    Part(world, root, "Pebble", MeshKind::Sphere, {0.42f, 0.15f, 0.22f}, {0.42f, 0.3f, 0.38f}, Shade(stone, 0.88f),
         AboutY(-35.0f));
    return &root;
}

SceneObject* BuildBush(World& world, SceneObject* parent)
{
    SceneObject& root = Node(world, parent, "Bush");
    MeshRenderer& middle = Part(world, root, "Leaves", MeshKind::Sphere, {0.0f, 0.37f, 0.0f}, {0.85f, 0.72f, 0.85f},
                                Shade(kLeafGreen, 0.9f));
    CastShadow(middle, 0.6f);
    // All leaf balls share one name, as the berries do, so a name does not single one out.
    Part(world, root, "Leaves", MeshKind::Sphere, {0.36f, 0.3f, 0.1f}, glm::vec3(0.58f), kLeafGreen);
    Part(world, root, "Leaves", MeshKind::Sphere, {-0.32f, 0.28f, -0.08f}, glm::vec3(0.55f), Shade(kLeafGreen, 1.1f));
    // A few berries, so a bush reads as a bush and not a green rock.
    const glm::vec4 berry{0.92f, 0.25f, 0.35f, 1.0f};
    Part(world, root, "Berry", MeshKind::Sphere, {0.12f, 0.62f, 0.25f}, glm::vec3(0.09f), berry);
    Part(world, root, "Berry", MeshKind::Sphere, {-0.25f, 0.45f, 0.22f}, glm::vec3(0.09f), berry);
    Part(world, root, "Berry", MeshKind::Sphere, {0.45f, 0.42f, 0.25f}, glm::vec3(0.09f), berry);
    return &root;
}

SceneObject* BuildCrate(World& world, SceneObject* parent)
{
    constexpr float size = 0.6f;
    SceneObject& root = Node(world, parent, "Crate");
    // Slightly smaller than the crate, so its faces lie behind the frame. From the middle, the box
    // reaches 0.29, the rims 0.305 and the corner posts 0.315; distinct depths keep the faces from
    // flickering against each other.
    MeshRenderer& box = Part(world, root, "Box", MeshKind::Box, {0.0f, 0.5f * size, 0.0f}, glm::vec3(size - 0.02f), kWood);
    CastShadow(box, 0.45f);
    // Darker corner posts and rims frame it as a crate.
    const float edge = 0.5f * size - 0.02f;
    for (const float x : {-edge, edge}) {
        for (const float z : {-edge, edge}) {
            Part(world, root, "Corner", MeshKind::Box, {x, 0.5f * size, z}, {0.07f, size, 0.07f}, kDarkWood);
        }
    }
    for (const float y : {0.04f, size - 0.04f}) {
        Part(world, root, "Rim", MeshKind::Box, {0.0f, y, 0.0f}, {size + 0.01f, 0.07f, size + 0.01f}, kDarkWood);
    }
    return &root;
}

SceneObject* BuildLampPost(World& world, SceneObject* parent)
{
    SceneObject& root = Node(world, parent, "LampPost");
    MeshRenderer& base = Part(world, root, "Base", MeshKind::Cylinder, {0.0f, 0.08f, 0.0f}, {0.32f, 0.16f, 0.32f}, kMetal);
    CastShadow(base, 0.3f);
    // Spans y = 0.1 to 2.6, so it starts inside the base and ends inside the lamp, whose underside
    // is at 2.54.
    Part(world, root, "Pole", MeshKind::Cylinder, {0.0f, 1.35f, 0.0f}, {0.1f, 2.5f, 0.1f}, kMetal);
    // Only a pale yellow mesh; no light source is created here.
    Part(world, root, "Light", MeshKind::Sphere, {0.0f, 2.72f, 0.0f}, glm::vec3(0.36f), {1.0f, 0.93f, 0.62f, 1.0f});
    Part(world, root, "Hood", MeshKind::Cone, {0.0f, 2.95f, 0.0f}, {0.48f, 0.22f, 0.48f}, kMetal);
    return &root;
}

SceneObject* BuildPaperRoll(World& world, SceneObject* parent)
{
    SceneObject& root = Node(world, parent, "PaperRoll");
    Part(world, root, "Paper", MeshKind::Cylinder, {0.0f, 0.11f, 0.0f}, {0.2f, 0.22f, 0.2f}, {0.98f, 0.98f, 0.97f, 1.0f});
    // The cardboard core shows at both ends.
    Part(world, root, "Core", MeshKind::Cylinder, {0.0f, 0.11f, 0.0f}, {0.07f, 0.224f, 0.07f}, {0.62f, 0.52f, 0.40f, 1.0f});
    return &root;
}

SceneObject* BuildShelf(World& world, SceneObject* parent)
{
    constexpr float width = 1.2f, height = 1.6f, depth = 0.45f;
    SceneObject& root = Node(world, parent, "Shelf");
    for (const float side : {-0.5f, 0.5f}) {
        Part(world, root, "Side", MeshKind::Box, {side * width, 0.5f * height, 0.0f}, {0.06f, height, depth}, kDarkWood);
    }
    // The last board is placed by its thickness, so its top is flush with the height of 1.6. The
    // gaps between boards are about 0.45 high, the limit for goods put on them.
    for (const float y : {0.08f, 0.58f, 1.08f, height - 0.025f}) {
        Part(world, root, "Board", MeshKind::Box, {0.0f, y, 0.0f}, {width, 0.05f, depth}, kWood);
    }
    // Half its thickness is added to the rear edge, so the panel ends flush with the sides at z =
    // -0.225.
    MeshRenderer& back = Part(world, root, "Back", MeshKind::Box, {0.0f, 0.5f * height, -0.5f * depth + 0.015f},
                              {width, height, 0.03f}, Shade(kWood, 0.85f));
    CastShadow(back, 0.75f);
    return &root;
}

SceneObject* BuildBin(World& world, SceneObject* parent)
{
    const glm::vec4 green{0.27f, 0.58f, 0.40f, 1.0f};
    SceneObject& root = Node(world, parent, "Bin");
    MeshRenderer& can = Part(world, root, "Can", MeshKind::Cylinder, {0.0f, 0.3f, 0.0f}, {0.46f, 0.6f, 0.46f}, green);
    CastShadow(can, 0.3f);
    // Can, lid and handle are stacked exactly, at 0.6 and 0.66, so a new height for one moves
    // those above it.
    Part(world, root, "Lid", MeshKind::Cylinder, {0.0f, 0.63f, 0.0f}, {0.52f, 0.06f, 0.52f}, Shade(green, 0.75f));
    Part(world, root, "Handle", MeshKind::Box, {0.0f, 0.68f, 0.0f}, {0.16f, 0.04f, 0.05f}, Shade(green, 0.6f));
    return &root;
}

SceneObject* BuildBird(World& world, SceneObject* parent, glm::vec4 color)
{
    SceneObject& root = Node(world, parent, "Bird");
    for (const float side : {-1.0f, 1.0f}) {
        Part(world, root, "Leg", MeshKind::Cylinder, {0.05f * side, 0.05f, 0.0f}, {0.03f, 0.1f, 0.03f}, kBeakOrange);
    }
    MeshRenderer& body = Part(world, root, "BirdBody", MeshKind::Sphere, {0.0f, 0.22f, 0.0f}, {0.3f, 0.27f, 0.38f}, color);
    CastShadow(body, 0.2f);
    // Halfway to white, so it suits any body colour: a red of 0.35, 0.30 in g, b becomes 0.675,
    // 0.65.
    Part(world, root, "Belly", MeshKind::Sphere, {0.0f, 0.19f, 0.05f}, {0.24f, 0.2f, 0.28f}, glm::mix(color, glm::vec4(1.0f), 0.5f));
    Part(world, root, "Head", MeshKind::Sphere, {0.0f, 0.39f, 0.13f}, glm::vec3(0.2f), color);
    // The height of 0.1 becomes the beak's length along z once turned. Its base, at z = 0.21, is
    // sunk into the head, whose front is at 0.23.
    Part(world, root, "Beak", MeshKind::Cone, {0.0f, 0.38f, 0.26f}, {0.07f, 0.1f, 0.07f}, kBeakOrange, AboutX(90.0f));
    for (const float side : {-1.0f, 1.0f}) {
        Part(world, root, side < 0.0f ? "LeftEye" : "RightEye", MeshKind::Sphere, {0.06f * side, 0.42f, 0.21f},
             glm::vec3(0.04f), kEyeBlack);
    }
    // The negative angle tips the rear end down, by about 0.03.
    Part(world, root, "Tail", MeshKind::Box, {0.0f, 0.27f, -0.22f}, {0.14f, 0.03f, 0.16f}, Shade(color, 0.8f),
         AboutX(-25.0f));
    // Folded along the body's sides; rotating a wing about z lifts it out.
    for (const auto& [name, side] : {std::pair{"LeftWing", -1.0f}, std::pair{"RightWing", 1.0f}}) {
        // The hinge is at the wing's top edge, with the feathers hanging below. The sides mirror
        // each other: a positive z angle lifts the right wing outwards, a negative one the left.
        SceneObject& wing = Node(world, &root, name, {0.13f * side, 0.3f, -0.02f});
        Part(world, wing, "Feathers", MeshKind::Box, {0.02f * side, -0.07f, 0.0f}, {0.04f, 0.15f, 0.26f},
             Shade(color, 0.82f));
    }
    return &root;
}

void SetModelStatic(SceneObject& model, bool isStatic)
{
    Visit(model, [isStatic](SceneObject& object) {
        for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) {
            // Set before MarkDirty(), which ignores a renderer that is neither static nor batched.
            // When static is switched off, the batch flag still lets the call through, so the part
            // leaves the old batch. Calling this again with true also refreshes a static model
            // that was moved or recoloured.
            renderer->isStatic = isStatic;
            renderer->MarkDirty();
        }
    });
}

void SetModelLayer(SceneObject& model, int layer)
{
    // Nothing is marked dirty here, and a static renderer's layer is read when its batch is built.
    // Set the layer before SetModelStatic(), or call that again afterwards.
    Visit(model, [layer](SceneObject& object) { object.SetLayer(layer); });
}

} // namespace platform
