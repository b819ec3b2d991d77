/*
 * Assembles a tree, a rock and a bush from primitive meshes. Each builder adds a named root under
 * `parent`, then hangs its parts on that root, so moving the root moves the whole model. The part
 * positions are centres measured from the root, which is why a part standing on the ground sits at
 * half its height. CastShadow takes the part that AddModelPart returns, and one main part per
 * model goes through it.
 */
#include "game/art/Models.h"

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

SceneObject* BuildTree(platform::World& world, SceneObject* parent)
{
    const glm::vec4 leaves = kLeafGreen;
    SceneObject& root = AddModelNode(world, parent, "Tree");
    // Centre 0.6 and height 1.2 put the trunk between y = 0 and 1.2. The crown starts at 1.65 -
    // 0.625 = 1.025, so the two overlap and leave no gap.
    AddModelPart(world, root, "Trunk", MeshKind::Cylinder, {0.0f, 0.6f, 0.0f}, {0.24f, 1.2f, 0.24f},
                 kDarkWood);
    CastShadow(
        AddModelPart(world, root, "Crown", MeshKind::Sphere, {0.0f, 1.65f, 0.0f}, {1.4f, 1.25f, 1.4f}, leaves), 0.8f);
    // This clump sets the tree's height: 2.2 + 0.4 = 2.6 m.
    AddModelPart(world, root, "CrownTop", MeshKind::Sphere, {0.22f, 2.2f, -0.1f}, glm::vec3(0.8f), Shade(leaves, 1.12f));
    AddModelPart(world, root, "CrownSide", MeshKind::Sphere, {-0.45f, 1.5f, 0.2f}, glm::vec3(0.7f), Shade(leaves, 0.9f));
    return &root;
}

SceneObject* BuildRock(platform::World& world, SceneObject* parent)
{
    const glm::vec4 stone{0.62f, 0.62f, 0.64f, 1.0f};
    SceneObject& root = AddModelNode(world, parent, "Rock");
    CastShadow(AddModelPart(world, root, "Stone", MeshKind::Sphere, {0.0f, 0.3f, 0.0f}, {0.95f, 0.6f, 0.8f},
                                      stone, AboutY(20.0f)),
                         0.55f);
    AddModelPart(world, root, "Pebble", MeshKind::Sphere, {0.42f, 0.15f, 0.22f}, {0.42f, 0.3f, 0.38f},
                 Shade(stone, 0.88f), AboutY(-35.0f));
    return &root;
}

SceneObject* BuildBush(platform::World& world, SceneObject* parent)
{
    const glm::vec4 leaves = kLeafGreen;
    SceneObject& root = AddModelNode(world, parent, "Bush");
    // The centre is a little over half the height, 0.37 against 0.36, so the leaves begin 1 cm
    // above the ground.
    CastShadow(AddModelPart(world, root, "Leaves", MeshKind::Sphere, {0.0f, 0.37f, 0.0f},
                                      {0.85f, 0.72f, 0.85f}, Shade(leaves, 0.9f)),
                         0.6f);
    AddModelPart(world, root, "Leaves", MeshKind::Sphere, {0.36f, 0.3f, 0.1f}, glm::vec3(0.58f), leaves);
    AddModelPart(world, root, "Leaves", MeshKind::Sphere, {-0.32f, 0.28f, -0.08f}, glm::vec3(0.55f),
                 Shade(leaves, 1.1f));
    // A few berries, so a bush reads as a bush and not a green rock.
    const glm::vec4 berry{0.92f, 0.25f, 0.35f, 1.0f};
    for (const glm::vec3 place : {glm::vec3(0.12f, 0.62f, 0.25f), glm::vec3(-0.25f, 0.45f, 0.22f),
                                  glm::vec3(0.45f, 0.42f, 0.25f)}) {
        AddModelPart(world, root, "Berry", MeshKind::Sphere, place, glm::vec3(0.09f), berry);
    }
    return &root;
}

} // namespace Game
