#pragma once
// The base of the zoo's rooms (aviaries, toilet rooms): whether the player is inside.
//   Room - follows the player's body entering and leaving the room's trigger volume in
//          PlayerInRoom and tells its subclass through OnPlayerEnter / OnPlayerExit
//
// Its object needs a trigger collider. Only a body whose collider's own object carries a Player
// counts: visitors, animals and staff bots walking in change nothing. PlayerInRoom is false when
// the room is created and whenever it stops listening: a room switched off hears no exit, so a
// player who walked off meanwhile would stay counted inside for ever; switched on again around
// a player still standing there, its volume reports the entry afresh.

#include "core/Component.h"
#include "physics/Collider.h"
#include "physics/TriggerListener.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class Room : public platform::ComponentOf<Room>, public platform::TriggerListener {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Room>& fields);

    // --- Properties ---
    bool PlayerInRoom() const { return _playerInRoom; }

    // --- Trigger notifications ---
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    // What a kind of room does as the player comes in and goes out (nothing here); called after
    // PlayerInRoom has changed.
    virtual void OnPlayerEnter() {}
    virtual void OnPlayerExit() {}

    void OnBecameDisabled() override;

private:
    bool _playerInRoom = false;
};

} // namespace Game
