/*
 * Charges a standing player for a zone bit by bit. Entering starts a routine that loops over the
 * stored cost: each pass pays a portion, throws a bundle and waits, until a pass finds nothing
 * owed and completes the purchase. The flag _completionPending bridges the wait after the last
 * portion, so entering or leaving in that gap finishes the purchase instead of dropping it. Cost
 * and wallet are read afresh on every pass, so changes made elsewhere between portions are taken
 * into account.
 */
#include "game/economy/TackingMoneyZone.h"

#include "core/Fields.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "random/Random.h"

namespace Game {

void TackingMoneyZone::StartInteract(Player& player)
{
    // Stopped before a new one starts, so two routines never charge for the same zone at once.
    StopRoutine(_takeMoneyCoroutine);
    // Back in before the completion step (the body left without an exit, a camera shot): the
    // purchase is done, there is nothing more to take.
    if (_completionPending) {
        CompletePurchase();
        return;
    }
    _takeMoneyCoroutine = StartRoutine(TakingMoney(platform::Ref<Player>(&player)));
}

void TackingMoneyZone::StopInteract(Player& /*player*/)
{
    StopRoutine(_takeMoneyCoroutine);
    if (_completionPending) CompletePurchase();
}

void TackingMoneyZone::ResetPorgress()
{
    _completionPending = false;
    SetCurrentCost(GetDefaultCost());
}

void TackingMoneyZone::Buy()
{
    SetCurrentCost(0);
}

const std::string& TackingMoneyZone::CostKey() const
{
    return _costKey.For(Owner().Name());
}

int TackingMoneyZone::CurrentCost() const
{
    return GetWorld().Prefs().GetInt(CostKey(), GetDefaultCost());
}

void TackingMoneyZone::SetCurrentCost(int cost)
{
    GetWorld().Prefs().SetInt(CostKey(), cost);
}

void TackingMoneyZone::MoneyTaken()
{
    Tovrin::SFXManager::Instance()->Play(kUnlockSound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactMedium);
    OnMoneyTaken.Raise();
}

void TackingMoneyZone::CompletePurchase()
{
    // Cleared before the event goes out, so a handler that leads back into StartInteract or
    // StopInteract does not complete the purchase again.
    _completionPending = false;
    MoneyTaken();
}

platform::Routine TackingMoneyZone::TakingMoney(platform::Ref<Player> player)
{
    co_await platform::WaitUntil([player] { return StandsStill(player); });
    int portionCounter = 1;
    for (;;) {
        const int cost = CurrentCost();
        // Tested before the wallet and the player, so completing needs neither: the last portion
        // may have emptied the wallet.
        if (cost <= 0) {
            CompletePurchase();
            co_return;
        }
        MoneyManager* wallet = _moneyManager();
        if (!wallet && !_missingWalletReported) {
            _missingWalletReported = true;
            GetWorld().GetLog().Error(fmt::format(
                "{} on '{}': there is no MoneyManager in the scene; the zone takes nothing.",
                platform::DemangledName(typeid(*this)), Owner().Path()));
        }
        const int money = wallet ? wallet->Money() : 0;
        const Player* target = player.Get();
        if (money <= 0 || !target) co_return;

        // With 4 coins in the wallet and 500 owed, the portions are 1, 2 and 1: the third is cut
        // from 3 to the single coin left, and the next pass ends the routine.
        const int portion = std::min({portionCounter, cost, money});
        PayPortion(portion, *target);
        portionCounter = portion + 1;
        OnCostChanged.Raise();
        co_await platform::WaitSeconds(kPortionInterval);
    }
}

void TackingMoneyZone::PayPortion(int portion, const Player& player)
{
    SetCurrentCost(CurrentCost() - portion);
    // Set before anything below can run other code: a purchase is never lost from here on.
    if (CurrentCost() <= 0) _completionPending = true;
    // TakingMoney has just capped the portion at the wallet's amount, so the wallet exists and
    // covers this take.
    _moneyManager()->TryTakeMoney(portion);
    ThrowBundle(player);
    Tovrin::SFXManager::Instance()->Play(kPortionSound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactSoft);
}

void TackingMoneyZone::ThrowBundle(const Player& player)
{
    const Cash* prefab = _cashPrefab.Get();
    // Without a template only the flying bundle is missing; the portion is already stored and
    // charged.
    if (!prefab) {
        if (!_missingPrefabReported) {
            _missingPrefabReported = true;
            GetWorld().GetLog().Error(fmt::format(
                "{} on '{}': no _cashPrefab set (expected a Cash template); payments fly nowhere.",
                platform::DemangledName(typeid(*this)), Owner().Path()));
        }
        return;
    }
    platform::World& world = GetWorld();
    platform::Random& random = world.GetRandom();
    const glm::quat rotation = random.Rotation();
    // The random offset keeps successive bundles from all starting at the same point.
    const glm::vec3 position = player.Owner().Position() + glm::vec3(0.0f, kBundleRise, 0.0f) + random.InsideUnitSphere();
    platform::InstantiateOptions options;
    options.position = &position;
    options.rotation = &rotation;
    Cash* bundle = world.Instantiate(prefab->Owner(), options)->GetComponent<Cash>();

    const SeparateTrigger* trigger = TriggerZone.Get();
    const glm::vec3 landing = trigger ? trigger->Owner().Position() : Owner().Position();
    bundle->ScaleTo(glm::vec3(kBundleScale));
    // Held as a Ref because the bundle may be destroyed during its flight; the callback then finds
    // nothing and does nothing.
    const platform::Ref<Cash> flying = bundle;
    bundle->JumpTo(landing).OnComplete([flying] {
        if (Cash* landed = flying.Get()) landed->GetWorld().Destroy(&landed->Owner());
    });
}

void TackingMoneyZone::DescribeFields(platform::FieldList<TackingMoneyZone>& fields)
{
    // An abstract zone derives from InteractableZone directly, so it takes that one's members itself.
    fields.Members() = platform::DescribeMembers<InteractableZone>();
    // The two properties have no field behind them; they are worked out from the stored cost on
    // each call.
    fields.AddTemplate("_cashPrefab", &TackingMoneyZone::_cashPrefab)
        .Property("CurrentCost", &TackingMoneyZone::CurrentCost)
        .Property("AllMoneyTaken", &TackingMoneyZone::AllMoneyTaken);
}

} // namespace Game
