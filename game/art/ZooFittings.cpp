/*
 * Builds the aviary and toilet fittings, the signs that float over them and the receptionist from
 * primitive meshes. The trough and pond take a `dirty` flag that is read once, while building: it
 * picks the root's name, the colours and whether dung is added, so a change of state needs another
 * model. Not every model stands on the ground at its origin. The sign is centred on it, the arrow
 * points at it, and the cubicle and door run back from it towards -z.
 */
#include "game/art/Models.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

namespace {

// These colours are shared by the models below. kMuck serves the dung, the dirty trough's filling
// and the lump on the cleaning sign, so changing it alters all three.
const glm::vec4 kHay{0.93f, 0.80f, 0.36f, 1.0f};
const glm::vec4 kWater{0.36f, 0.68f, 0.92f, 1.0f};
const glm::vec4 kStone{0.62f, 0.62f, 0.60f, 1.0f};
const glm::vec4 kMuck{0.36f, 0.25f, 0.12f, 1.0f};
const glm::vec4 kMurk{0.42f, 0.45f, 0.20f, 1.0f};
const glm::vec4 kTile{0.90f, 0.93f, 0.96f, 1.0f};
const glm::vec4 kPorcelain{0.98f, 0.98f, 0.98f, 1.0f};
const glm::vec4 kDoorBlue{0.34f, 0.56f, 0.82f, 1.0f};

// Dung lumps strewn about `root`, on its floor at `height`: what marks a dirty object at a glance.
void AddDung(platform::World& world, SceneObject& root, float height)
{
    // The lumps have y = 0 here because the floor height is added later. They are spread for a
    // model about 1.4 m across: beside the trough they lie on the ground, while on the pond they
    // rest on the rim and the water.
    constexpr std::array<glm::vec3, 5> kLumps{glm::vec3{-0.55f, 0.0f, 0.42f}, glm::vec3{0.48f, 0.0f, 0.50f},
                                              glm::vec3{0.70f, 0.0f, -0.10f}, glm::vec3{-0.20f, 0.0f, 0.62f},
                                              glm::vec3{0.12f, 0.0f, 0.46f}};
    for (const glm::vec3& lump : kLumps) {
        // Half the lump's height of 0.12 is added to the floor height, so its underside touches
        // the floor.
        AddModelPart(world, root, "Dung", MeshKind::Sphere, lump + glm::vec3(0.0f, height + 0.06f, 0.0f),
                     {0.2f, 0.12f, 0.17f}, kMuck);
    }
}

} // namespace

SceneObject* BuildTrough(platform::World& world, SceneObject* parent, bool dirty)
{
    constexpr float width = 1.2f, height = 0.45f, depth = 0.5f;
    // The root's name depends on the state, so a search by name has to know which of the two was
    // built.
    SceneObject& root = AddModelNode(world, parent, dirty ? "DirtyTrough" : "Trough");
    CastShadow(AddModelPart(world, root, "Box", MeshKind::Box, {0.0f, 0.5f * height, 0.0f}, {width, height, depth},
                            dirty ? Shade(kDarkWood, 0.7f) : kWood),
               0.6f);
    // Fresh hay heaped over the rim; a dirty trough holds a brown mess instead.
    AddModelPart(world, root, dirty ? "Muck" : "Hay", MeshKind::Sphere, {0.0f, height, 0.0f},
                 {width - 0.1f, dirty ? 0.12f : 0.3f, depth - 0.08f}, dirty ? kMuck : kHay);
    if (dirty) AddDung(world, root, 0.0f);
    return &root;
}

SceneObject* BuildPond(platform::World& world, SceneObject* parent, bool dirty)
{
    constexpr float across = 1.4f;
    SceneObject& root = AddModelNode(world, parent, dirty ? "DirtyPond" : "Pond");
    AddModelPart(world, root, "Rim", MeshKind::Cylinder, {0.0f, 0.06f, 0.0f}, {across, 0.12f, across},
                 dirty ? Shade(kStone, 0.7f) : kStone);
    // The water spans 0.075 to 0.125 and the rim ends at 0.12. Those 5 mm keep the water visible,
    // since the rim is a solid disc and not a ring.
    AddModelPart(world, root, "Water", MeshKind::Cylinder, {0.0f, 0.1f, 0.0f}, {across - 0.2f, 0.05f, across - 0.2f},
                 dirty ? kMurk : kWater);
    // The floor given is 0.1, slightly under the rim's top, so the lumps sink in a little instead
    // of hovering.
    if (dirty) AddDung(world, root, 0.1f);
    return &root;
}

SceneObject* BuildCleaningSign(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "CleaningSign");
    // A yellow warning diamond with a brown lump on it, floating over the aviary.
    AddModelPart(world, root, "Board", MeshKind::Box, {0.0f, 0.0f, 0.0f}, {0.7f, 0.7f, 0.06f},
                 {1.0f, 0.82f, 0.15f, 1.0f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // The lump spans z = -0.1 to 0 and the board's faces are at -0.03 and 0.03. It therefore shows
    // on the -z side, and the sign has to be turned that way to the viewer.
    AddModelPart(world, root, "Lump", MeshKind::Sphere, {0.0f, -0.05f, -0.05f}, {0.32f, 0.24f, 0.1f}, kMuck);
    return &root;
}

SceneObject* BuildTutorialArrow(platform::World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "TutorialArrow");
    const glm::vec4 green{0.30f, 0.85f, 0.35f, 1.0f};
    // The head is a cone turned over, its point at the origin; the shaft stands on its base.
    AddModelPart(world, root, "Head", MeshKind::Cone, {0.0f, 0.2f, 0.0f}, {0.6f, 0.4f, 0.6f}, green,
                 glm::angleAxis(glm::radians(180.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // The shaft spans 0.4 to 1.0 and so begins where the head ends. With the point at the origin,
    // placing the root on a spot makes the arrow touch it.
    AddModelPart(world, root, "Shaft", MeshKind::Box, {0.0f, 0.7f, 0.0f}, {0.24f, 0.6f, 0.24f}, Shade(green, 0.85f));
    return &root;
}

SceneObject* BuildReceptionist(platform::World& world, SceneObject* parent)
{
    // The colours not set here keep the defaults of FigureColors.
    FigureColors uniform;
    uniform.shirt = {0.86f, 0.24f, 0.26f, 1.0f};
    uniform.trousers = {0.16f, 0.16f, 0.20f, 1.0f};
    uniform.hair = {0.12f, 0.10f, 0.09f, 1.0f};
    SceneObject* figure = BuildFigure(world, parent, uniform);
    // BuildFigure names the root itself, so the new name has to be given afterwards.
    figure->SetName("Receptionist");
    return figure;
}

SceneObject* BuildToiletCubicle(platform::World& world, SceneObject* parent)
{
    // The origin is the middle of the open front at z = 0, and the back wall stands at z = -1.4.
    // There is no front, floor or roof.
    constexpr float width = 1.3f, depth = 1.4f, height = 2.1f, wall = 0.06f;
    SceneObject& root = AddModelNode(world, parent, "ToiletCubicle");
    for (const float side : {-0.5f, 0.5f}) {
        AddModelPart(world, root, "Side", MeshKind::Box, {side * width, 0.5f * height, -0.5f * depth},
                     {wall, height, depth}, kTile);
    }
    AddModelPart(world, root, "Back", MeshKind::Box, {0.0f, 0.5f * height, -depth}, {width, height, wall},
                 Shade(kTile, 0.92f));
    AddModelPart(world, root, "Bowl", MeshKind::Cylinder, {0.0f, 0.22f, -depth + 0.4f}, {0.42f, 0.44f, 0.5f},
                 kPorcelain);
    // The seat spans 0.43 to 0.47 and the bowl ends at 0.44, so the seat overlaps the bowl's top
    // and stands out around it.
    AddModelPart(world, root, "Seat", MeshKind::Cylinder, {0.0f, 0.45f, -depth + 0.4f}, {0.46f, 0.04f, 0.54f},
                 Shade(kPorcelain, 0.9f));
    AddModelPart(world, root, "Cistern", MeshKind::Box, {0.0f, 0.75f, -depth + 0.1f}, {0.5f, 0.45f, 0.16f}, kPorcelain);
    // The holder is placed from the +x wall: 0.65 - 0.12 = 0.53. The quarter turn about x lays the
    // upright cylinder along z.
    AddModelPart(world, root, "Holder", MeshKind::Cylinder, {0.5f * width - 0.12f, 0.7f, -depth + 0.55f},
                 {0.12f, 0.16f, 0.12f}, kPorcelain, AboutX(90.0f));
    return &root;
}

SceneObject* BuildToiletDoor(platform::World& world, SceneObject* parent)
{
    // The door is narrower than the cubicle's clear opening, 1.3 - 0.06 = 1.24, so it fits between
    // the side walls.
    constexpr float width = 1.2f, height = 1.9f;
    SceneObject& root = AddModelNode(world, parent, "ToiletDoor");
    // Hinged at the root, the door runs along -z so that a quarter turn lays it across the opening.
    AddModelPart(world, root, "Panel", MeshKind::Box, {0.0f, 0.5f * height + 0.02f, -0.5f * width}, {0.05f, height, width},
                 kDoorBlue);
    // The knob sits 12 cm from the free edge, on the +x face. A turn of +90 degrees about y
    // carries that edge from z = -1.2 to x = -1.2.
    AddModelPart(world, root, "Knob", MeshKind::Sphere, {0.06f, 1.0f, -width + 0.12f}, glm::vec3(0.08f), kMetal);
    return &root;
}

} // namespace Game
