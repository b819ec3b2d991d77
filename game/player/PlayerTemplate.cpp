#include "game/player/PlayerTemplate.h"

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/player/Inventory.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/TopDownMovement.h"
#include "physics/CharacterController.h"
#include "render/MeshRenderer.h"

namespace Game {

namespace {
constexpr float kBodyRadius = 0.35f;  // metres: a little wider than the shoulders
constexpr float kBodyHeight = 1.75f;  // metres: the figure's height
const glm::vec3 kStackPlace{0.0f, 0.95f, 0.5f}; // the bottom item, held in front of the chest
const FigureColors kPlayerColors{
    {0.96f, 0.78f, 0.62f, 1.0f}, // skin
    {0.30f, 0.18f, 0.10f, 1.0f}, // hair
    {0.98f, 0.55f, 0.15f, 1.0f}, // a keeper's orange shirt
    {0.20f, 0.32f, 0.22f, 1.0f}, // green trousers
    {0.25f, 0.17f, 0.12f, 1.0f}, // boots
};
} // namespace

platform::SceneObject* BuildPlayerTemplate(platform::World& world)
{
    platform::SceneObject* player = world.CreateTemplate("Player");
    // The order is the creation order: Player takes its movement and inventory when created,
    // and the animation driver takes the Player.
    auto* body = player->AddComponent<platform::CharacterController>();
    body->radius = kBodyRadius;
    body->height = kBodyHeight;
    body->center = {0.0f, kBodyHeight / 2, 0.0f};
    player->AddComponent<TopDownMovement>();
    platform::SceneObject* stack = world.CreateObject("ItemsContainer", player);
    stack->SetLocalPosition(kStackPlace);
    player->AddComponent<Inventory>()->_itemsContainer = stack;
    player->AddComponent<Player>();
    player->AddComponent<PlayerAnimatorController>();

    platform::SceneObject* model = BuildFigure(world, player, kPlayerColors);
    model->AddComponent<platform::Animator>();
    model->AddComponent<platform::CharacterPose>();
    return player;
}

} // namespace Game
