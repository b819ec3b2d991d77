/*
 * Builds a demo field out of the game's models and the engine's components, and registers it as a
 * scene. The ground is laid at once; fences, walls, props, shelf and bin, wanderers and finally
 * the player follow as separate parts, which share only the world. The player is made last, and
 * the cameras and the walking meter are bound to it in the same part. Props are scattered by a
 * private number sequence, so the layout repeats on every build. Wanderers are made by a public
 * function, so other code can add more of them.
 */
#include "Sandbox.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "SandboxLayout.h"
#include "SandboxMeter.h"
#include "SandboxWanderer.h"
#include "UiParts.h"
#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TrashBin.h"
#include "game/player/Item.h"
#include "game/player/PaperRollTemplate.h"
#include "game/player/PlayerTemplate.h"
#include "game/zoo/AIMovement.h"
#include "input/FloatingJoystickView.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/MeshRenderer.h"
#include "render/ModelBuilder.h"
#include "render/VirtualCamera.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"

namespace app {

namespace {

using platform::SceneObject;
using platform::World;

constexpr float kFieldSize = 60.0f;     // metres across the grass
constexpr int kSmallProps = 2000;       // flowers and grass tufts
const glm::vec4 kGrass{0.47f, 0.76f, 0.36f, 1.0f};
const glm::vec4 kPath{0.93f, 0.84f, 0.62f, 1.0f};

// The layout's own numbers: the same field for every seed, and the game's random source untouched.
class Scatter {
public:
    // The result stays below 1: the top 24 bits give at most 16777215, which is divided by
    // 16777216. Both numbers fit a float exactly, so nothing rounds up to 1.
    float Next() // 0..1
    {
        // A linear congruential step; the unsigned product wraps at 64 bits by definition, so the
        // sequence is the same on every platform. The high bits are used because the low bits of
        // such a generator repeat after short periods.
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    // A fixed start: each new Scatter replays the same sequence, so adding, removing or reordering
    // a draw moves everything placed after it.
    uint64_t _state = 0x5a4d2b1e9c3f7a11ull;
};

// A turn about the vertical axis; a positive angle swings +z towards +x, so 90 degrees makes
// something facing +z face +x.
glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The size becomes the object's local scale, so a component or child added to the object
// afterwards is scaled by it too. Position is relative to the parent, or to the world when the
// parent is null. The renderer is returned, and callers reach the object through Owner().
platform::MeshRenderer* Block(World& world, const std::string& name, SceneObject* parent, platform::MeshKind mesh,
                              glm::vec3 position, glm::vec3 size, glm::vec4 color, bool isStatic = true)
{
    SceneObject* object = world.CreateObject(name, parent);
    object->SetLocalPosition(position);
    object->SetLocalScale(size);
    auto* renderer = object->AddComponent<platform::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->color = color;
    renderer->isStatic = isStatic;
    return renderer;
}

void BuildGround(World& world)
{
    SceneObject* ground = &Block(world, "Ground", nullptr, platform::MeshKind::Plane, {0, 0, 0},
                                 {kFieldSize, 1, kFieldSize}, kGrass)->Owner();
    ground->AddComponent<platform::NavMeshSurface>()->size = {kFieldSize, kFieldSize};

    SceneObject* paths = world.CreateObject("Paths");
    // The three paths overlap around z = 6. Each sits 2 mm higher than the one before, so their
    // tops never share a plane and flicker where they cross.
    Block(world, "MainPath", paths, platform::MeshKind::Box, {0, 0.01f, 0}, {3.2f, 0.02f, kFieldSize - 4}, kPath);
    Block(world, "CrossPath", paths, platform::MeshKind::Box, {0, 0.012f, 6}, {kFieldSize - 4, 0.02f, 3.2f}, kPath);
    Block(world, "Plaza", paths, platform::MeshKind::Cylinder, {0, 0.014f, 6}, {9, 0.02f, 9}, kPath);
}

void BuildFences(World& world)
{
    SceneObject* fences = world.CreateObject("Fences");
    // The fence line runs one metre inside the grass edge: 60 / 2 - 1 = 29.
    const float half = kFieldSize / 2 - 1;
    const float segment = 4.0f;
    int index = 0;
    // Centres run from -27 to 25 in steps of 4, which makes 14 steps with one segment per side in
    // each, 56 in all.
    for (float along = -half + segment / 2; along < half; along += segment) {
        for (int side = 0; side < 4; ++side) {
            SceneObject* fence = Game::BuildFenceSegment(world, fences, segment);
            fence->SetName("Fence" + std::to_string(index++));
            // Sides 0 and 1 run along x at z = -29 and z = 29; sides 2 and 3 run along z at x =
            // -29 and x = 29, turned by 90 degrees.
            const bool alongX = side < 2;
            const float edge = side % 2 == 0 ? -half : half;
            fence->SetLocalPosition(alongX ? glm::vec3(along, 0, edge) : glm::vec3(edge, 0, along));
            fence->SetLocalRotation(Yaw(alongX ? 0.0f : 90.0f));
            platform::SetModelStatic(*fence, true);
        }
    }
}

// Solid walls the figure bumps into and walkers path around.
void BuildWalls(World& world)
{
    struct Wall {
        glm::vec3 position;
        glm::vec3 size;
        glm::vec4 color;
    };
    // Positions are the middle of each wall's foot. The first two meet flush in a corner at x =
    // -13, z = 13.7, and the next two at x = 9.7, z = -12.5, so moving one of a pair opens its
    // corner. The last is a free-standing block.
    const Wall walls[] = {
        {{-9, 0, 14}, {8, 1.6f, 0.6f}, {0.93f, 0.62f, 0.52f, 1}},
        {{-12.7f, 0, 17.5f}, {0.6f, 1.6f, 7.6f}, {0.93f, 0.62f, 0.52f, 1}},
        {{10, 0, -8}, {0.6f, 1.6f, 9}, {0.62f, 0.72f, 0.95f, 1}},
        {{14, 0, -12.2f}, {8.6f, 1.6f, 0.6f}, {0.62f, 0.72f, 0.95f, 1}},
        {{-14, 0, -10}, {5, 2.4f, 5}, {0.98f, 0.86f, 0.55f, 1}},
    };
    SceneObject* parent = world.CreateObject("Walls");
    int index = 0;
    for (const Wall& wall : walls) {
        // The box is centred on its object, so it is raised by half its height to stand on the
        // ground: a 1.6 m wall has its centre at 0.8.
        platform::MeshRenderer* renderer = Block(world, "Wall" + std::to_string(index++), parent, platform::MeshKind::Box,
                                                 wall.position + glm::vec3(0, wall.size.y / 2, 0), wall.size, wall.color);
        SceneObject& object = renderer->Owner();
        object.AddComponent<platform::BoxCollider>(); // unit box, scaled with the object
        // Size 1 for the same reason as the collider: the object's scale already holds the wall's
        // measures, and giving them here as well would apply them twice.
        object.AddComponent<platform::NavMeshObstacle>()->size = glm::vec3(1.0f);
    }
}

// Something the player and the walkers go round.
void MakeSolid(SceneObject& object, glm::vec3 size)
{
    // The collider and the obstacle get the same box, so what stops the player is also what the
    // walkers plan around. Change both together.
    auto* collider = object.AddComponent<platform::BoxCollider>();
    collider->size = size;
    // Lifts the box so that it stands on the object's origin: a height of 2 puts the centre at 1.
    // The size is in the object's own units, so this suits unscaled objects.
    collider->center = {0, size.y / 2, 0};
    auto* obstacle = object.AddComponent<platform::NavMeshObstacle>();
    obstacle->size = size;
    obstacle->center = collider->center;
}

void BuildProps(World& world)
{
    Scatter scatter;
    SceneObject* props = world.CreateObject("Props");
    const float half = kFieldSize / 2 - 3;
    // Keeps props off both paths and the plaza around (0, 6). The main path reaches 1.6 m either
    // side of x = 0, so the 2.5 m limit leaves 0.9 m free beside it.
    auto awayFromPaths = [](float x, float z) { return std::abs(x) > 2.5f && std::abs(z - 6) > 2.5f && std::hypot(x, z - 6) > 6; };

    // Trees, rocks and bushes: solid, so the figure walks round them.
    for (int i = 0; i < 48; ++i) {
        float x = scatter.Range(-half, half), z = scatter.Range(-half, half);
        // A spot on a path is dropped, not drawn again, so fewer than 48 solid props may stand;
        // the number in a name is the attempt's, and names can skip numbers.
        if (!awayFromPaths(x, z)) continue;
        // Out of every four attempts two are trees, one a rock and one a bush.
        const int kind = i % 4;
        SceneObject* prop = kind == 0 || kind == 3 ? Game::BuildTree(world, props)
                            : kind == 1            ? Game::BuildRock(world, props)
                                                   : Game::BuildBush(world, props);
        prop->SetName(prop->Name() + std::to_string(i));
        prop->SetLocalPosition({x, 0, z});
        prop->SetLocalRotation(Yaw(scatter.Range(0, 360)));
        platform::SetModelStatic(*prop, true);
        MakeSolid(*prop, {0.9f, 2.0f, 0.9f});
    }
    for (int i = 0; i < 6; ++i) {
        SceneObject* lamp = Game::BuildLampPost(world, props);
        lamp->SetName("Lamp" + std::to_string(i));
        // Lamps alternate between the two sides of the main path, 8 m apart from z = -20 to z =
        // 20.
        lamp->SetLocalPosition({i % 2 == 0 ? -2.4f : 2.4f, 0, -20.0f + 8.0f * static_cast<float>(i)});
        platform::SetModelStatic(*lamp, true);
    }
    for (int i = 0; i < 5; ++i) {
        SceneObject* crate = Game::BuildCrate(world, props);
        crate->SetName("Crate" + std::to_string(i));
        // Rows of three: crates 0 to 2 stand at z = 10, crates 3 and 4 behind them at z = 11.1.
        crate->SetLocalPosition({5.0f + 1.1f * static_cast<float>(i % 3), 0, 10.0f + 1.1f * static_cast<float>(i / 3)});
        platform::SetModelStatic(*crate, true);
    }

    // Flowers and grass tufts: small, many, instanced.
    SceneObject* meadow = world.CreateObject("Meadow", props);
    const glm::vec4 petals[] = {{1.0f, 0.55f, 0.65f, 1}, {1.0f, 0.92f, 0.35f, 1}, {0.75f, 0.6f, 1.0f, 1}, {1, 1, 1, 1}};
    // Unlike the solid props, a rejected spot is tried again: i counts attempts and placed counts
    // successes, so exactly kSmallProps are made. The loop relies on awayFromPaths leaving open
    // ground; a rule that refused every spot would never end.
    for (int placed = 0, i = 0; placed < kSmallProps; ++i) {
        const float x = scatter.Range(-half, half), z = scatter.Range(-half, half);
        if (!awayFromPaths(x, z)) continue;
        const bool flower = i % 3 == 0;
        const float size = scatter.Range(0.18f, 0.32f);
        Block(world, "Tuft", meadow, flower ? platform::MeshKind::Sphere : platform::MeshKind::Cone, {x, size / 2, z},
              flower ? glm::vec3(size * 0.8f) : glm::vec3(size * 0.7f, size * 1.4f, size * 0.7f),
              flower ? petals[i % 4] : glm::vec4(0.30f, 0.62f, 0.26f, 1.0f));
        ++placed;
    }
}

// The player, from the game's own template.
SceneObject* BuildPlayer(World& world)
{
    const SceneObject* playerTemplate = Game::BuildPlayerTemplate(world);
    const glm::vec3 spawn{0, 0, -4};
    platform::InstantiateOptions options;
    // The options hold a pointer to the position, so spawn has to live until Instantiate returns.
    options.position = &spawn;
    return world.Instantiate(*playerTemplate, options);
}

// A zone's volume on an object of its own, with a disc on the ground that shows where it is.
Game::SeparateTrigger* ZoneVolume(World& world, const std::string& name, glm::vec3 centre, float size, glm::vec4 color)
{
    SceneObject* zone = world.CreateObject(name);
    zone->SetPosition(centre);
    auto* box = zone->AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    box->size = {size, 2.0f, size};
    // The trigger box is 2 m high and starts at the ground, so a figure standing on the disc is
    // inside it.
    box->center = {0, 1.0f, 0};
    Block(world, "Marker", zone, platform::MeshKind::Cylinder, {0, 0.02f, 0}, {size, 0.02f, size}, color);
    // A slightly higher disc in the path's colour covers the middle, leaving a coloured ring 0.15
    // m wide.
    Block(world, "MarkerInner", zone, platform::MeshKind::Cylinder, {0, 0.03f, 0}, {size - 0.3f, 0.02f, size - 0.3f},
          kPath);
    return zone->AddComponent<Game::SeparateTrigger>();
}

// The paper shelf hands out rolls; the bin takes them back.
void BuildShelfAndBin(World& world)
{
    const SceneObject* rollTemplate = Game::BuildPaperRollTemplate(world);

    SceneObject* shelf = world.CreateObject("PaperShelf");
    shelf->SetPosition({-6, 0, 0});
    shelf->SetRotation(Yaw(90)); // open towards +x, the path
    SceneObject* shelfModel = Game::BuildShelf(world, shelf);
    platform::SetModelStatic(*shelfModel, true);
    MakeSolid(*shelf, {1.3f, 1.6f, 0.6f});
    SceneObject* spawn = world.CreateObject("SpawnPoint", shelf);
    spawn->SetLocalPosition({0, 1.1f, 0});
    auto* giver = shelf->AddComponent<Game::ItemGiver>();
    giver->_itemPrefab = rollTemplate->GetComponent<Game::Item>();
    giver->_itemSpawnPoint = spawn;
    // The zone is an object of its own, so the shelf's turn doesn't affect it. It spans x = -5.5
    // to -3.3, clear of the shelf's solid box, which ends at x = -5.7 once turned; the player can
    // therefore stand inside it.
    giver->TriggerZone = ZoneVolume(world, "PaperShelfZone", {-4.4f, 0, 0}, 2.2f, {0.45f, 0.70f, 1.0f, 1});

    SceneObject* bin = world.CreateObject("TrashBin");
    bin->SetPosition({6, 0, 0});
    SceneObject* binModel = Game::BuildBin(world, bin);
    platform::SetModelStatic(*binModel, true);
    MakeSolid(*bin, {0.7f, 1.0f, 0.7f});
    auto* trash = bin->AddComponent<Game::TrashBin>();
    // Mirrors the shelf's side: the zone ends at x = 5.6, just short of the bin's solid box at
    // 5.65.
    trash->TriggerZone = ZoneVolume(world, "TrashBinZone", {4.5f, 0, 0}, 2.2f, {1.0f, 0.55f, 0.45f, 1});
}

// One row dresses one wanderer. AddSandboxWanderer wraps its index by the number of rows, so rows
// can be added without changing it.
const Game::FigureColors kShirts[] = {
    {{0.96f, 0.78f, 0.62f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.85f, 0.30f, 0.45f, 1}, {0.25f, 0.25f, 0.35f, 1}, {0.2f, 0.15f, 0.1f, 1}},
    {{0.70f, 0.50f, 0.36f, 1}, {0.2f, 0.1f, 0.05f, 1}, {0.35f, 0.75f, 0.45f, 1}, {0.30f, 0.28f, 0.40f, 1}, {0.2f, 0.15f, 0.1f, 1}},
    {{0.98f, 0.84f, 0.72f, 1}, {0.9f, 0.75f, 0.3f, 1}, {0.60f, 0.45f, 0.90f, 1}, {0.20f, 0.22f, 0.30f, 1}, {0.2f, 0.15f, 0.1f, 1}},
    {{0.55f, 0.38f, 0.26f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.95f, 0.85f, 0.30f, 1}, {0.35f, 0.30f, 0.25f, 1}, {0.2f, 0.15f, 0.1f, 1}},
};

// Walkers that wander the field on the navigation mesh, round the walls and trees.
void BuildWanderers(World& world)
{
    const glm::vec3 starts[] = {{-16, 0, 4}, {16, 0, 8}, {-8, 0, -20}, {12, 0, 20}};
    // The loop's count must match the entries in starts.
    for (int i = 0; i < 4; ++i) AddSandboxWanderer(world, i, starts[i]);
}

void BuildCameras(World& world, SceneObject& walker)
{
    SceneObject* main = world.CreateObject("Main Camera");
    // This is the player's spawn (0, 0, -4) plus the follow camera's offset (0, 9, -7.5), with the
    // same angles, so the view begins where the follow camera wants it. Change the three together.
    main->SetPosition({0, 9, -11.5f});
    main->SetRotation(platform::VirtualCamera::RotationFromAngles({50, 0, 0}));
    main->AddComponent<platform::Camera>();
    main->AddComponent<platform::CameraBrain>();

    SceneObject* follow = world.CreateObject("FollowCamera");
    auto* camera = follow->AddComponent<platform::VirtualCamera>();
    camera->follow = &walker;
    camera->offset = {0, 9, -7.5f};
    // Looking down by 50 degrees from 9 m up and 7.5 m back aims at the figure's feet, as atan(9 /
    // 7.5) is about 50.
    camera->angles = {50, 0, 0};
    camera->followDamping = 0.25f;
}

// A label with a drop shadow, anchored at the middle of its parent unless told otherwise.
platform::Text* Label(World& world, const std::string& name, SceneObject& parent, const std::string& text, float size,
                      platform::TextAlignment alignment, glm::vec2 rectSize, glm::vec2 position,
                      glm::vec2 anchor = {0.5f, 0.5f})
{
    SceneObject& object = AddRect(world, name, parent, anchor, position, rectSize)->Owner();
    platform::Text* label = AddText(object, text, size);
    label->alignment = alignment;
    object.AddComponent<platform::Shadow>()->effectDistance = {1.5f, -1.5f};
    return label;
}

void BuildInterface(World& world, SceneObject& walker)
{
    SceneObject* canvas = world.CreateObject("SandboxUI");
    canvas->AddComponent<platform::Canvas>();

    // Top left: the scene's name.
    SceneObject& title = AddRect(world, "TitlePanel", *canvas, {0, 1}, {24, -24}, {300, 86})->Owner();
    AddImage(title, {0.12f, 0.20f, 0.16f, 0.55f}, false, "rounded");
    Label(world, "Title", title, "Sandbox", 40, platform::TextAlignment::MiddleCenter, {280, 60}, {0, 0});

    // Top right: a coin counter.
    SceneObject& coins = AddRect(world, "CoinPanel", *canvas, {1, 1}, {-24, -24}, {230, 72})->Owner();
    AddImage(coins, {0.12f, 0.20f, 0.16f, 0.55f}, false, "pill");
    AddImage(AddRect(world, "CoinIcon", coins, {0, 0.5f}, {8, 0}, {56, 56})->Owner(), {1.0f, 0.80f, 0.20f, 1.0f}, false, "icon.coin");
    Label(world, "CoinCount", coins, "1,250", 34, platform::TextAlignment::MiddleRight, {140, 56}, {30, 0});

    // Bottom: how far the figure has walked, and how to walk (the layout places them).
    SceneObject& meter = AddRect(world, "Meter", *canvas, {0.5f, 0}, {0, 0}, {420, 30})->Owner();
    AddImage(meter, {0.0f, 0.0f, 0.0f, 0.4f}, false, "pill");
    platform::Image* bar = AddFillBar(world, "MeterFill", meter, {0.40f, 0.85f, 1.0f, 1.0f});
    // The label is a child of the meter, so it moves and grows with it when the layout places the
    // meter.
    platform::Text* walked = Label(world, "MeterLabel", meter, "Walked 0 m", 24, platform::TextAlignment::MiddleCenter,
                                   {420, 36}, {0, 36});
    // Two lines high: on a narrow screen it wraps.
    platform::Text* hint = Label(world, "Hint", *canvas,
                                 "Walk with a drag or W A S D: fetch paper at the blue shelf, drop it in the red bin", 26,
                                 platform::TextAlignment::LowerCenter, {1200, 70}, {0, 0}, {0.5f, 0});

    // The layout reads the canvas from its own object, so it has to be added here and not to a
    // child. It puts the meter above the hint: at growth 1 that is 24 + 70 + 12 = 106 units up,
    // from the margin, the hint's height and the gap.
    auto* layout = canvas->AddComponent<SandboxLayout>();
    layout->title = title.GetComponent<platform::RectTransform>();
    layout->coins = coins.GetComponent<platform::RectTransform>();
    layout->meter = meter.GetComponent<platform::RectTransform>();
    layout->hint = hint->Owner().GetComponent<platform::RectTransform>();

    auto* meterLogic = canvas->AddComponent<SandboxMeter>();
    meterLogic->walker = &walker;
    meterLogic->bar = bar;
    meterLogic->label = walked;

    world.CreateObject("Joystick")->AddComponent<platform::FloatingJoystickView>();
}

} // namespace

// The agent and the movement sit on the root, while the animator and the pose sit on the figure
// below it, so the root carries the model across the field. Any index from 0 up works: 5 wraps to
// the second outfit.
SceneObject* AddSandboxWanderer(World& world, int index, glm::vec3 start)
{
    SceneObject* walker = world.CreateObject("Wanderer" + std::to_string(index));
    walker->SetPosition(start);
    SceneObject* model = Game::BuildFigure(world, walker, kShirts[static_cast<size_t>(index) % std::size(kShirts)]);
    model->AddComponent<platform::Animator>();
    model->AddComponent<platform::CharacterPose>();
    auto* agent = walker->AddComponent<platform::NavMeshAgent>();
    agent->speed = 2.2f;
    agent->radius = 0.4f;
    walker->AddComponent<Game::AIMovement>();
    walker->AddComponent<SandboxWanderer>();
    return walker;
}

void RegisterSandboxScene(World& world)
{
    // Built in parts, so a background load shows its progress part by part.
    world.RegisterScene("Sandbox", [](platform::SceneBuild& build) {
        World& w = build.world;
        BuildGround(w);
        // The captures refer to the world itself, not to the local name w, so a part run after
        // this lambda has returned still reaches it as long as the world lives.
        build.AddPart([&w] { BuildFences(w); });
        build.AddPart([&w] { BuildWalls(w); });
        build.AddPart([&w] { BuildProps(w); });
        build.AddPart([&w] { BuildShelfAndBin(w); });
        build.AddPart([&w] { BuildWanderers(w); });
        // Player, cameras and interface share one part because the last two need the player that
        // the first step returns.
        build.AddPart([&w] {
            SceneObject* player = BuildPlayer(w);
            BuildCameras(w, *player);
            BuildInterface(w, *player);
        });
    });
}

} // namespace app
