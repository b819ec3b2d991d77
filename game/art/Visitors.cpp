/*
 * Builds a visitor as the common figure in one of a fixed table of looks, then adds a cap where
 * the look asks for one. The cap hangs on the figure's head, so the figure has to be built first.
 */
#include "game/art/Models.h"

#include <array>

#include "game/art/ModelKit.h"

namespace Game {

using namespace ModelKit;

namespace {

// Looks that leave out the last two fields get no cap, since `cap` defaults to false.
struct VisitorLook {
    FigureColors colors;
    bool cap = false;                            // a peaked cap over the hair
    glm::vec4 capColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Bright shirts that stand apart from the keeper's orange, and from each other from far above.
const std::array<VisitorLook, kVisitorLookCount> kLooks{{
    {{{0.96f, 0.78f, 0.62f, 1.0f}, {0.20f, 0.14f, 0.10f, 1.0f}, {0.25f, 0.55f, 0.90f, 1.0f},
      {0.22f, 0.25f, 0.38f, 1.0f}, {0.18f, 0.16f, 0.16f, 1.0f}},
     true, {0.95f, 0.95f, 0.95f, 1.0f}},
    {{{0.80f, 0.58f, 0.42f, 1.0f}, {0.10f, 0.08f, 0.07f, 1.0f}, {0.85f, 0.25f, 0.45f, 1.0f},
      {0.85f, 0.82f, 0.72f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}}},
    {{{0.55f, 0.38f, 0.26f, 1.0f}, {0.08f, 0.06f, 0.05f, 1.0f}, {0.30f, 0.72f, 0.42f, 1.0f},
      {0.30f, 0.30f, 0.32f, 1.0f}, {0.45f, 0.28f, 0.15f, 1.0f}},
     true, {0.95f, 0.80f, 0.20f, 1.0f}},
    {{{0.98f, 0.84f, 0.72f, 1.0f}, {0.92f, 0.78f, 0.40f, 1.0f}, {0.62f, 0.40f, 0.85f, 1.0f},
      {0.20f, 0.30f, 0.55f, 1.0f}, {0.80f, 0.20f, 0.20f, 1.0f}}},
}};

} // namespace

SceneObject* BuildVisitorFigure(platform::World& world, SceneObject* parent, int look)
{
    // The remainder keeps the index inside the table whatever the caller passes. With four looks,
    // 5 picks entry 1, and -1 turns into a huge unsigned number that picks entry 3.
    const VisitorLook& chosen = kLooks[static_cast<size_t>(look) % kLooks.size()];
    SceneObject* figure = BuildFigure(world, parent, chosen.colors);
    if (!chosen.cap) return figure;
    SceneObject* body = figure->FindChild("Body");
    SceneObject* head = body ? body->FindChild("Head") : nullptr;
    // A figure without a "Body" and "Head" is still returned, just bareheaded.
    if (!head) return figure;
    AddModelPart(world, *head, "Cap", MeshKind::Cylinder, {0.0f, 0.38f, 0.0f}, {0.46f, 0.1f, 0.46f}, chosen.capColor);
    // The peak reaches z = 0.33 while the cap's radius is 0.23, so 10 cm stick out over the face,
    // towards +z.
    AddModelPart(world, *head, "Peak", MeshKind::Box, {0.0f, 0.35f, 0.24f}, {0.3f, 0.03f, 0.18f},
                 Shade(chosen.capColor, 0.85f));
    return figure;
}

} // namespace Game
