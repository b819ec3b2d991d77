#pragma once
// A cash pile beside the reception desk or a toilet room: visitors' payments land on it, and the
// player collects all of it by stepping onto it.
//   MoneyKeeper - an InteractableZone holding an amount in memory, shown by a growing pile of
//                 cash models; everything goes to the wallet when the player stands on it
//
// A payment (AddMoneyWithAnimation) arrives as a bundle made from _prefab at the payer's
// position, which jumps onto _receivePoint (one hop, height 2, 0.4 s, flash ease); the money
// counts when it lands (AddMoney), as the bundle shrinks away in 0.15 s. While the player stands
// on the pile every landing payment passes straight on to the wallet.
//
// The visible pile (UpdateVisualFill, on creation and after every AddMoney): the first
// ceil(min(Money / moneyCountForMaxVisualFill, 1) × models) models, counted from the lowest,
// are shown when switched off (Cash::Show). Models are never hidden here; they leave only by
// flying to the player, so they are expected to start switched off.
//
// Handing over (the player steps on, or money lands while the player stands there): nothing for
// an empty pile. Otherwise the keeper's running hand-over stops, the whole amount goes to the
// wallet with "TakeMoney" and a medium pulse, and the visible models fly to the player from the
// top of the pile down, in groups: after sending a model whose index is a multiple of 5 it waits
// 0.1 s (switched-off models are skipped without waiting). A scene without a wallet keeps the
// money on the pile and says so.
//
// The amount is not stored: money left on a pile is lost when the game closes.

#include <cstddef>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/Cash.h"
#include "game/economy/InteractableZone.h"
#include "game/player/Player.h"
#include "routines/Routine.h"

namespace platform {
class Random;
}

namespace Game {

class MoneyKeeper : public platform::ComponentOf<MoneyKeeper, InteractableZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<MoneyKeeper>& fields);

    static constexpr std::string_view kSound = "TakeMoney";
    static constexpr float kArrivalShrinkDuration = 0.15f; // seconds, a landed bundle shrinking away
    static constexpr float kArrivalJumpHeight = 2.0f;      // units
    static constexpr float kGroupInterval = 0.1f;          // seconds between groups of models flying off
    static constexpr int kGroupSize = 5;                   // models sent between two waits

    // --- Configuration ---
    int moneyCountForMaxVisualFill = 500;             // the amount at which every model shows
    platform::Ref<platform::SceneObject> _receivePoint; // where bundles land, by its local position
    platform::Ref<Cash> _prefab;                      // the bundle template of a payment
    std::vector<platform::Ref<Cash>> cashModels;      // the pile's models, lowest first

    // --- State ---
    int Money() const { return _money; } // in memory only; a level file may give a starting amount
    bool HasMoney() const { return _money > 0; }
    Player* InteractablePlayer() const { return interactablePlayer.Get(); }

    // --- Operations ---
    // A payment of `count` from the world position `startPos` (the payer's, 1 unit up).
    void AddMoneyWithAnimation(int count, const glm::vec3& startPos);
    // Adds to the pile (held at the int range's top), shows it, and hands it over when the
    // player stands on it.
    void AddMoney(int count);
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;
    // Authoring: turns each switched-on Cash below the keeper about the vertical by a random
    // whole angle from -10 to 9 degrees and lists them in cashModels, lowest first (by local
    // height; equal heights keep their hierarchy order).
    void SetupCash();
    void SetupCash(platform::Random& random); // the same with a random source of the caller's

    // How many models a pile of `money` shows: ceil(min(money / moneyForMaxFill, 1) × models),
    // none when moneyForMaxFill is 0 or less.
    static int ShownModelCount(int money, int moneyForMaxFill, size_t models);

protected:
    void OnCreated() override;

private:
    void UpdateVisualFill();
    void AddMoneyToPlayer(Player& player);
    platform::Routine AddingVisualMoney(platform::Ref<Player> player);

    int _money = 0;
    platform::Ref<Player> interactablePlayer; // the player while standing on the pile
    bool _missingPrefabReported = false;
    bool _missingReceivePointReported = false;
};

} // namespace Game
