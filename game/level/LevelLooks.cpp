/*
 * Turns a model name into a scene object placed under a level object. A name is looked up first in
 * a table of art builders, then among the engine's primitive meshes, and the same two lookups
 * decide whether a name exists, whether it takes a colour and what gets built. Because the
 * questions share the lookups, a name that HasModel accepts is one that BuildLook finds. Size and
 * the static flag are applied last, in the same way for art and meshes.
 */
#include "game/level/LevelLooks.h"

#include <array>
#include <functional>
#include <stdexcept>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ModelBuilder.h"

namespace Game {

namespace {

using platform::SceneObject;
using platform::World;

// One row of the art table. `takesColor` and `build` are kept in step by hand: a row marked false
// has a builder that drops the colour it is handed, so passing one there has no effect and raises
// no error.
struct Model {
    std::string_view name;
    bool takesColor;
    SceneObject* (*build)(World& world, SceneObject* parent, const std::optional<glm::vec4>& color);
};

// The lambdas capture nothing, so they convert to the plain function pointers that a constexpr
// table can hold. A lookup stops at the first match, so a second row with the same name would
// never be reached.
constexpr std::array kArt{
    Model{"Figure", false, [](World& w, SceneObject* p, const auto&) { return BuildFigure(w, p); }},
    Model{"Tree", false, [](World& w, SceneObject* p, const auto&) { return BuildTree(w, p); }},
    Model{"Rock", false, [](World& w, SceneObject* p, const auto&) { return BuildRock(w, p); }},
    Model{"Bush", false, [](World& w, SceneObject* p, const auto&) { return BuildBush(w, p); }},
    // A unit segment: the look's size stretches it along x.
    Model{"FenceSegment", true,
          [](World& w, SceneObject* p, const std::optional<glm::vec4>& c) {
              // Without a colour the argument is left out, so the choice of colour stays with the
              // builder.
              return c ? BuildFenceSegment(w, p, 1.0f, *c) : BuildFenceSegment(w, p, 1.0f);
          }},
    Model{"LampPost", false, [](World& w, SceneObject* p, const auto&) { return BuildLampPost(w, p); }},
    Model{"Crate", false, [](World& w, SceneObject* p, const auto&) { return BuildCrate(w, p); }},
    Model{"PaperRoll", false, [](World& w, SceneObject* p, const auto&) { return BuildPaperRoll(w, p); }},
    Model{"Shelf", false, [](World& w, SceneObject* p, const auto&) { return BuildShelf(w, p); }},
    Model{"Bin", false, [](World& w, SceneObject* p, const auto&) { return BuildBin(w, p); }},
    Model{"CashBundle", false, [](World& w, SceneObject* p, const auto&) { return BuildCashBundle(w, p); }},
    Model{"Desk", false, [](World& w, SceneObject* p, const auto&) { return BuildDesk(w, p); }},
    Model{"Bird", true,
          [](World& w, SceneObject* p, const std::optional<glm::vec4>& c) { return c ? BuildBird(w, p, *c) : BuildBird(w, p); }},
    Model{"Elephant", false, [](World& w, SceneObject* p, const auto&) { return BuildElephant(w, p); }},
    Model{"Giraffe", false, [](World& w, SceneObject* p, const auto&) { return BuildGiraffe(w, p); }},
    Model{"Penguin", false, [](World& w, SceneObject* p, const auto&) { return BuildPenguin(w, p); }},
    Model{"Lion", false, [](World& w, SceneObject* p, const auto&) { return BuildLion(w, p); }},
    Model{"Trough", false, [](World& w, SceneObject* p, const auto&) { return BuildTrough(w, p, false); }},
    Model{"DirtyTrough", false, [](World& w, SceneObject* p, const auto&) { return BuildTrough(w, p, true); }},
    Model{"Pond", false, [](World& w, SceneObject* p, const auto&) { return BuildPond(w, p, false); }},
    Model{"DirtyPond", false, [](World& w, SceneObject* p, const auto&) { return BuildPond(w, p, true); }},
    Model{"CleaningSign", false, [](World& w, SceneObject* p, const auto&) { return BuildCleaningSign(w, p); }},
    Model{"TutorialArrow", false, [](World& w, SceneObject* p, const auto&) { return BuildTutorialArrow(w, p); }},
    Model{"Receptionist", false, [](World& w, SceneObject* p, const auto&) { return BuildReceptionist(w, p); }},
    Model{"ToiletCubicle", false, [](World& w, SceneObject* p, const auto&) { return BuildToiletCubicle(w, p); }},
    Model{"ToiletDoor", false, [](World& w, SceneObject* p, const auto&) { return BuildToiletDoor(w, p); }},
};

// The pointer leads into the constant table, so it stays valid and must not be freed. Null means
// that no art has the name, and the callers then try the meshes.
const Model* FindArt(std::string_view name)
{
    for (const Model& model : kArt) {
        if (model.name == name) return &model;
    }
    return nullptr;
}

std::optional<platform::MeshKind> FindMesh(std::string_view name)
{
    for (platform::MeshKind kind : platform::kMeshKinds) {
        if (platform::MeshKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

} // namespace

bool HasModel(std::string_view name)
{
    return FindArt(name) || FindMesh(name);
}

bool ModelTakesColor(std::string_view name)
{
    // Art answers from its row. Another name takes a colour exactly when it is a mesh, so an
    // unknown name gives false, not an error.
    const Model* art = FindArt(name);
    return art ? art->takesColor : FindMesh(name).has_value();
}

SceneObject* BuildLook(World& world, SceneObject& object, const LookDescription& look)
{
    SceneObject* model = nullptr;
    // Art is tried first, so it would win over a mesh of the same name.
    if (const Model* art = FindArt(look.model)) {
        model = art->build(world, &object, look.color);
    } else if (const std::optional<platform::MeshKind> mesh = FindMesh(look.model)) {
        model = world.CreateObject(look.model, &object);
        auto* renderer = model->AddComponent<platform::MeshRenderer>();
        renderer->mesh = *mesh;
        // With no colour given, the renderer keeps the one it was created with.
        if (look.color) renderer->color = *look.color;
    } else {
        throw std::invalid_argument("No model named '" + look.model + "'.");
    }
    // A FenceSegment is built with length 1, so a size of {3, 1, 1} makes it 3 long and leaves its
    // other measures alone.
    model->SetLocalScale(look.size);
    platform::SetModelStatic(*model, look.isStatic);
    return model;
}

} // namespace Game
