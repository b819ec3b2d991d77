/*
 * Assembles fence segments and lamp posts from primitive meshes, each a named root with its parts
 * as children. The segment's `length` sets the post positions and the rail size together, so a
 * change to one needs the other.
 */
#include "game/art/Models.h"

#include <algorithm>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

SceneObject* BuildFenceSegment(platform::World& world, SceneObject* parent, float length, glm::vec4 color)
{
    // Zero, negative and tiny lengths become 0.1, which keeps the rails from having no size or a
    // negative one.
    length = std::max(length, 0.1f);
    SceneObject& root = AddModelNode(world, parent, "FenceSegment");
    // With a length of 2 the posts stand at x = -1 and 1. Segments set end to end, one length
    // apart, therefore have their end posts in the same place.
    for (const float side : {-0.5f, 0.5f}) {
        AddModelPart(world, root, "Post", MeshKind::Box, {side * length, 0.45f, 0.0f}, {0.12f, 0.9f, 0.12f}, color);
        AddModelPart(world, root, "PostCap", MeshKind::Box, {side * length, 0.92f, 0.0f}, {0.15f, 0.05f, 0.15f},
                     Shade(color, 0.85f));
    }
    for (const float height : {0.35f, 0.7f}) {
        AddModelPart(world, root, "Rail", MeshKind::Box, {0.0f, height, 0.0f}, {length, 0.08f, 0.05f},
                     Shade(color, 0.95f));
    }
    return &root;
}

SceneObject* BuildLampPost(platform::World& world, SceneObject* parent)
{
    const glm::vec4 metal = kMetal;
    SceneObject& root = AddModelNode(world, parent, "LampPost");
    CastShadow(AddModelPart(world, root, "Base", MeshKind::Cylinder, {0.0f, 0.08f, 0.0f},
                                      {0.32f, 0.16f, 0.32f}, metal),
                         0.3f);
    // The pole spans 0.1 to 2.6, so it starts inside the base and ends inside the light, which
    // begins at 2.54.
    AddModelPart(world, root, "Pole", MeshKind::Cylinder, {0.0f, 1.35f, 0.0f}, {0.1f, 2.5f, 0.1f}, metal);
    AddModelPart(world, root, "Light", MeshKind::Sphere, {0.0f, 2.72f, 0.0f}, glm::vec3(0.36f),
                 {1.0f, 0.93f, 0.62f, 1.0f});
    AddModelPart(world, root, "Hood", MeshKind::Cone, {0.0f, 2.95f, 0.0f}, {0.48f, 0.22f, 0.48f}, metal);
    return &root;
}

} // namespace Game
