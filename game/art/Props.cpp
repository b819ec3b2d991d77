/*
 * Assembles the crate, paper roll, shelf and bin from primitive meshes under a named root.
 * Dimensions used by several parts are constants at the top of a builder, and the part positions
 * are worked out from them, so resizing starts there. Small offsets between neighbouring parts
 * keep their faces from lying in the same plane, where they would flicker.
 */
#include "game/art/Models.h"

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

SceneObject* BuildCrate(platform::World& world, SceneObject* parent)
{
    constexpr float size = 0.6f;
    SceneObject& root = AddModelNode(world, parent, "Crate");
    CastShadow(AddModelPart(world, root, "Box", MeshKind::Box, {0.0f, 0.5f * size, 0.0f},
                                      glm::vec3(size - 0.02f), kWood),
                         0.45f);
    // Darker corner posts and rims frame it as a crate.
    const float edge = 0.5f * size - 0.02f;
    // The posts stand at 0.28 from the middle and reach out to 0.315. The box face is at 0.29 and
    // the rims reach 0.305, so posts, rims and box end at three different depths.
    for (const float x : {-edge, edge}) {
        for (const float z : {-edge, edge}) {
            AddModelPart(world, root, "Corner", MeshKind::Box, {x, 0.5f * size, z}, {0.07f, size, 0.07f},
                         kDarkWood);
        }
    }
    for (const float y : {0.04f, size - 0.04f}) {
        AddModelPart(world, root, "Rim", MeshKind::Box, {0.0f, y, 0.0f}, {size + 0.01f, 0.07f, size + 0.01f},
                     kDarkWood);
    }
    return &root;
}

SceneObject* BuildPaperRoll(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "PaperRoll");
    // The roll is the one model here that makes no CastShadow call.
    AddModelPart(world, root, "Paper", MeshKind::Cylinder, {0.0f, 0.11f, 0.0f}, {0.2f, 0.22f, 0.2f},
                 {0.98f, 0.98f, 0.97f, 1.0f});
    // The cardboard core shows at both ends.
    AddModelPart(world, root, "Core", MeshKind::Cylinder, {0.0f, 0.11f, 0.0f}, {0.07f, 0.224f, 0.07f},
                 {0.62f, 0.52f, 0.40f, 1.0f});
    return &root;
}

SceneObject* BuildShelf(platform::World& world, SceneObject* parent)
{
    constexpr float width = 1.2f, height = 1.6f, depth = 0.45f;
    SceneObject& root = AddModelNode(world, parent, "Shelf");
    for (const float side : {-0.5f, 0.5f}) {
        AddModelPart(world, root, "Side", MeshKind::Box, {side * width, 0.5f * height, 0.0f}, {0.06f, height, depth},
                     kDarkWood);
    }
    // The last board is placed from the top: 1.6 - 0.025 = 1.575, half its thickness down, so its
    // upper face is level with the sides.
    for (const float y : {0.08f, 0.58f, 1.08f, height - 0.025f}) {
        AddModelPart(world, root, "Board", MeshKind::Box, {0.0f, y, 0.0f}, {width, 0.05f, depth}, kWood);
    }
    // The panel's centre is half its thickness in from the rear edge: -0.225 + 0.015 = -0.21. Its
    // outer face then ends flush with the sides, and the +z side stays open.
    CastShadow(AddModelPart(world, root, "Back", MeshKind::Box, {0.0f, 0.5f * height, -0.5f * depth + 0.015f},
                                      {width, height, 0.03f}, Shade(kWood, 0.85f)),
                         0.75f);
    return &root;
}

SceneObject* BuildBin(platform::World& world, SceneObject* parent)
{
    const glm::vec4 green{0.27f, 0.58f, 0.40f, 1.0f};
    SceneObject& root = AddModelNode(world, parent, "Bin");
    CastShadow(
        AddModelPart(world, root, "Can", MeshKind::Cylinder, {0.0f, 0.3f, 0.0f}, {0.46f, 0.6f, 0.46f}, green), 0.3f);
    // The parts stack without gaps: the can ends at 0.6, the lid spans 0.6 to 0.66 and the handle
    // starts at 0.66.
    AddModelPart(world, root, "Lid", MeshKind::Cylinder, {0.0f, 0.63f, 0.0f}, {0.52f, 0.06f, 0.52f},
                 Shade(green, 0.75f));
    AddModelPart(world, root, "Handle", MeshKind::Box, {0.0f, 0.68f, 0.0f}, {0.16f, 0.04f, 0.05f},
                 Shade(green, 0.6f));
    return &root;
}

} // namespace Game
