#include "game/zoo/FittingTemplates.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/economy/SeparateTrigger.h"
#include "game/level/LevelLooks.h"
#include "game/zoo/AviaryObject.h"
#include "game/zoo/Toilet.h"
#include "physics/BoxCollider.h"

namespace Game {

namespace {

const glm::vec4 kCleanColor{0.35f, 0.80f, 0.90f, 1.0f}; // the squares the keeper cleans from
const glm::vec4 kPaperColor{0.62f, 0.48f, 0.92f, 1.0f}; // the shelf's colour: paper goes there
constexpr float kMarkerThickness = 0.03f;
constexpr float kVolumeHeight = 2.0f;
constexpr float kCleanSpeed = 0.5f;        // progress a second: two seconds an object
constexpr float kDoorHinge = 0.62f;        // metres right of the doorway's middle
constexpr float kSeatDepth = 1.0f;         // metres behind the doorway
constexpr float kMarkerHeight = 2.3f;      // metres, over the cubicle's roof
const glm::vec3 kCubicleBox{1.3f, 2.1f, 1.4f};

glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A child object showing `model`; fittings come and go with their rooms, so none is static.
platform::SceneObject* LookChild(platform::World& world, platform::SceneObject& parent, const std::string& name,
                                 const std::string& model)
{
    platform::SceneObject* child = world.CreateObject(name, &parent);
    BuildLook(world, *child, LookDescription{model, std::nullopt, glm::vec3(1.0f), false});
    return child;
}

// A flat square in `color` with a lighter inner square, lying on the ground below `parent`'s
// origin (`lift` metres down from it).
void AddSquare(platform::World& world, platform::SceneObject& parent, const glm::vec4& color, float lift)
{
    platform::SceneObject* marker = world.CreateObject("FloorMarker", &parent);
    marker->SetLocalPosition({0.0f, lift, 0.0f});
    BuildLook(world, *marker, LookDescription{"Box", color, {kFittingZoneSide, kMarkerThickness, kFittingZoneSide}, false});
    const glm::vec4 inner{glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.45f), color.a};
    platform::SceneObject* innerLook = BuildLook(
        world, *marker, LookDescription{"Box", inner, {0.8f * kFittingZoneSide, kMarkerThickness, 0.8f * kFittingZoneSide}, false});
    innerLook->SetLocalPosition({0.0f, 0.5f * kMarkerThickness, 0.0f});
}

// The trigger the keeper stands in: "Volume" under `zone`, on the ground.
SeparateTrigger* AddVolume(platform::World& world, platform::SceneObject& zone)
{
    platform::SceneObject* volume = world.CreateObject("Volume", &zone);
    volume->SetLocalPosition({0.0f, 0.5f * kVolumeHeight, 0.0f});
    auto* box = volume->AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    box->size = {kFittingZoneSide, kVolumeHeight, kFittingZoneSide};
    return volume->AddComponent<SeparateTrigger>();
}

platform::SceneObject* BuildCleanable(platform::World& world, std::string_view name, const char* cleanModel,
                                      const char* dirtyModel)
{
    platform::SceneObject* root = world.CreateTemplate(std::string(name));
    auto* cleanable = root->AddComponent<AviaryObject>();
    cleanable->_cleanSpeed = kCleanSpeed;
    cleanable->_clean.emplace_back(LookChild(world, *root, "Clean", cleanModel));
    platform::SceneObject* dirty = LookChild(world, *root, "Dirty", dirtyModel);
    dirty->SetActive(false);
    cleanable->_dirty.emplace_back(dirty);
    platform::SceneObject* zone = world.CreateObject("Zone", root);
    zone->SetLocalPosition({0.0f, 0.0f, -kCleanZoneOffset});
    cleanable->TriggerZone = AddVolume(world, *zone);
    AddSquare(world, *zone, kCleanColor, 0.02f);
    return root;
}

platform::SceneObject* BuildToiletStall(platform::World& world)
{
    platform::SceneObject* root = world.CreateTemplate(std::string(kToiletTemplate));
    auto* toilet = root->AddComponent<Toilet>();
    platform::SceneObject* cubicle = LookChild(world, *root, "Cubicle", "ToiletCubicle");
    auto* walls = cubicle->AddComponent<platform::BoxCollider>();
    walls->center = {0.0f, 0.5f * kCubicleBox.y, -0.5f * kCubicleBox.z};
    walls->size = kCubicleBox;
    platform::SceneObject* door = LookChild(world, *root, "Door", "ToiletDoor");
    door->SetLocalPosition({kDoorHinge, 0.0f, 0.0f});
    door->SetLocalRotation(Yaw(toilet->_closeDoorAngle));
    toilet->_door = door;
    platform::SceneObject* seat = world.CreateObject("Seat", root);
    seat->SetLocalPosition({0.0f, 0.0f, -kSeatDepth});
    seat->SetLocalRotation(Yaw(180.0f)); // seated facing the door
    toilet->_customerSitPoint = seat;
    platform::SceneObject* marker = world.CreateObject("Marker", root);
    marker->SetLocalPosition({0.0f, kMarkerHeight, -0.3f});
    toilet->_uiPointer = marker;
    platform::SceneObject* paper = world.CreateObject("PaperZone", root);
    paper->SetLocalPosition({0.0f, 0.0f, kPaperZoneOffset});
    toilet->TriggerZone = AddVolume(world, *paper);
    // On the volume, so it pops up and away with it.
    AddSquare(world, toilet->TriggerZone->Owner(), kPaperColor, 0.02f - 0.5f * kVolumeHeight);
    return root;
}

} // namespace

platform::SceneObject* FindOrBuildFittingTemplate(platform::World& world, std::string_view name)
{
    if (name != kTroughTemplate && name != kPondTemplate && name != kToiletTemplate) return nullptr;
    if (platform::SceneObject* built = world.FindTemplate(name)) return built;
    if (name == kTroughTemplate) return BuildCleanable(world, name, "Trough", "DirtyTrough");
    if (name == kPondTemplate) return BuildCleanable(world, name, "Pond", "DirtyPond");
    return BuildToiletStall(world);
}

} // namespace Game
