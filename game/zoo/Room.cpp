#include "game/zoo/Room.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "game/player/Player.h"

namespace Game {

namespace {

bool IsPlayer(const platform::Collider& other)
{
    return other.Owner().GetComponent<Player>() != nullptr;
}

} // namespace

void Room::OnTriggerEnter(platform::Collider& other)
{
    if (!IsPlayer(other)) return;
    _playerInRoom = true;
    OnPlayerEnter();
}

void Room::OnTriggerExit(platform::Collider& other)
{
    if (!IsPlayer(other)) return;
    _playerInRoom = false;
    OnPlayerExit();
}

void Room::OnBecameDisabled()
{
    // No exit reaches a room that is not listening: the player may leave unseen.
    _playerInRoom = false;
}

void Room::DescribeFields(platform::FieldList<Room>& fields)
{
    fields.Property("PlayerInRoom", &Room::PlayerInRoom);
}

} // namespace Game
