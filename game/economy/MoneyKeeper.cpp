/*
 * Collects payments in a pile and passes the whole amount to the wallet when a player is in the
 * zone. Money arrives through AddMoney, directly or after a bundle has landed, and the pile's
 * models are switched on to match. The amount changes hands at once in AddMoneyToPlayer; the
 * models flying to the player afterwards are only for show. SetupCash prepares the model list,
 * whose order from low to high both the filling and the flying away rely on.
 */
#include "game/economy/MoneyKeeper.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "core/Fields.h"
#include "core/World.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/SaturatingMath.h"
#include "log/Log.h"
#include "random/Random.h"
#include "tween/Ease.h"

namespace Game {

void MoneyKeeper::OnCreated()
{
    // The base call subscribes to the trigger volume; without it the keeper would not notice the
    // player.
    InteractableZone::OnCreated();
    UpdateVisualFill();
}

void MoneyKeeper::AddMoneyWithAnimation(int count, const glm::vec3& startPos)
{
    const Cash* prefab = _prefab.Get();
    if (!prefab) {
        if (!_missingPrefabReported) {
            _missingPrefabReported = true;
            GetWorld().GetLog().Error(fmt::format(
                "MoneyKeeper on '{}': no _prefab set (expected a Cash template); payments land without a bundle.",
                Owner().Path()));
        }
        AddMoney(count); // the payment still counts
        return;
    }
    glm::vec3 landing{0.0f};
    if (const platform::SceneObject* point = _receivePoint.Get()) {
        // The bundle is made a child of the keeper and jumps in local coordinates, so the landing
        // point is a local position too; without a point it stays at zero, the keeper's origin.
        landing = point->LocalPosition();
    } else if (!_missingReceivePointReported) {
        _missingReceivePointReported = true;
        GetWorld().GetLog().Error(fmt::format(
            "MoneyKeeper on '{}': no _receivePoint set (expected a transform); bundles land on the keeper itself.",
            Owner().Path()));
    }

    const glm::quat noRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::InstantiateOptions options;
    options.parent = &Owner();
    options.position = &startPos;
    options.rotation = &noRotation;
    Cash* bundle = GetWorld().Instantiate(prefab->Owner(), options)->GetComponent<Cash>();

    // Keeper and bundle may each be destroyed during the jump, so the callbacks hold Refs and
    // check them when they run.
    const platform::Ref<MoneyKeeper> keeper = this;
    const platform::Ref<Cash> flying = bundle;
    bundle->LocalJumpTo(landing).SetEase(platform::Ease::Flash).OnComplete([keeper, flying, count] {
        if (Cash* landed = flying.Get()) {
            landed->GetWorld()
                .GetTweens()
                .Scale(landed->Owner(), 0.0f, kArrivalShrinkDuration)
                .OnComplete([flying] {
                    if (Cash* gone = flying.Get()) gone->GetWorld().Destroy(&gone->Owner());
                });
        }
        // Kept apart from the check on the bundle, so the payment is credited even when the bundle
        // is already gone.
        if (MoneyKeeper* receiver = keeper.Get()) receiver->AddMoney(count);
    });
}

void MoneyKeeper::AddMoney(int count)
{
    _money = SaturatingAdd(_money, count);
    // The pile is filled before the handover, so models this payment switches on are active and
    // can fly to a player already waiting in the zone.
    UpdateVisualFill();
    if (Player* player = interactablePlayer.Get()) AddMoneyToPlayer(*player);
}

void MoneyKeeper::StartInteract(Player& player)
{
    // Remembered so that payments arriving while the player stays inside are handed over straight
    // away by AddMoney.
    interactablePlayer = &player;
    AddMoneyToPlayer(player);
}

void MoneyKeeper::StopInteract(Player& /*player*/)
{
    interactablePlayer = nullptr;
}

void MoneyKeeper::UpdateVisualFill()
{
    // This only switches models on. They go off at the end of their flight to the player, not here
    // when the amount drops to 0.
    const int shown = ShownModelCount(_money, moneyCountForMaxVisualFill, cashModels.size());
    for (int i = 0; i < shown; ++i) {
        Cash* model = cashModels[static_cast<size_t>(i)].Get();
        // Skipping active models keeps those already on the pile from popping up again with each
        // payment.
        if (model && !model->Owner().ActiveSelf()) model->Show();
    }
}

int MoneyKeeper::ShownModelCount(int money, int moneyForMaxFill, size_t models)
{
    // Also keeps a zero out of the division below.
    if (moneyForMaxFill <= 0 || money <= 0) return 0;
    if (money >= moneyForMaxFill) return static_cast<int>(models);
    // ceil(money / moneyForMaxFill × models) in whole numbers, exact for every amount and pile.
    const std::int64_t scaled = std::int64_t{money} * static_cast<std::int64_t>(models);
    // Adding the divisor less 1 rounds up: 50 of 200 with 10 models gives (500 + 199) / 200 = 3,
    // and a single coin already shows one model. The product is 64-bit because money times models
    // can exceed an int.
    return static_cast<int>((scaled + moneyForMaxFill - 1) / moneyForMaxFill);
}

void MoneyKeeper::AddMoneyToPlayer(Player& player)
{
    // An empty pile ends here, so walking in causes no sound, vibration or flight.
    if (!HasMoney()) return;
    MoneyManager* wallet = MoneyManager::Instance();
    if (!wallet) {
        GetWorld().GetLog().Error(fmt::format(
            "MoneyKeeper on '{}': no MoneyManager in the scene; the pile keeps its {}.", Owner().Path(), _money));
        return;
    }
    // Ends a flying-away routine still running from an earlier handover. It has to come before the
    // new one is started below, or it would stop that one as well.
    StopAllRoutines();
    wallet->AddMoney(_money);
    _money = 0;
    Tovrin::SFXManager::Instance()->Play(kSound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactMedium);
    StartRoutine(AddingVisualMoney(platform::Ref<Player>(&player)));
}

platform::Routine MoneyKeeper::AddingVisualMoney(platform::Ref<Player> player)
{
    // Runs from the last model to the first, so the pile is taken from the top down.
    for (int i = static_cast<int>(cashModels.size()) - 1; i >= 0; --i) {
        Cash* model = cashModels[static_cast<size_t>(i)].Get();
        const Player* target = player.Get();
        if (!model || !target || !model->Owner().ActiveSelf()) continue;
        model->MoveToDynamicTarget(target->Owner(), /*killOnComplete=*/false);
        // The pause follows a model whose index is a multiple of kGroupSize. If that were 5, 12
        // models would leave as 11 to 10, 9 to 5 and 4 to 0. A skipped model at such an index
        // brings no pause, so its group runs into the next.
        if (i % kGroupSize == 0) co_await platform::WaitSeconds(kGroupInterval);
    }
}

void MoneyKeeper::SetupCash()
{
    SetupCash(GetWorld().GetRandom());
}

void MoneyKeeper::SetupCash(platform::Random& random)
{
    // Switched on up to the keeper, whether or not the keeper itself is (a level file's tool
    // holds the whole level off).
    const auto switchedOn = [this](const platform::SceneObject& model) {
        for (const platform::SceneObject* object = &model; object && object != &Owner(); object = object->Parent()) {
            if (!object->ActiveSelf()) return false;
        }
        return true;
    };
    std::vector<Cash*> models;
    for (Cash* model : Owner().GetComponentsInChildren<Cash>(/*includeInactive=*/true)) {
        // A Cash on the keeper's own object is left out, since it is not a model of the pile.
        if (&model->Owner() != &Owner() && switchedOn(model->Owner())) models.push_back(model);
    }
    for (Cash* model : models) {
        // Angles are drawn before sorting, in the order the models were found, so the same random
        // sequence gives each model the same turn whatever its height.
        const float angle = static_cast<float>(random.Range(-10, 10)); // whole degrees, -10 to 9
        model->Owner().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Lowest first, so filling starts at the bottom; the stable sort keeps models of equal height
    // in the order they were found.
    std::stable_sort(models.begin(), models.end(), [](const Cash* a, const Cash* b) {
        return a->Owner().LocalPosition().y < b->Owner().LocalPosition().y;
    });
    // Replaces the old list, so running the setup again adds no duplicates.
    cashModels.assign(models.begin(), models.end());
}

void MoneyKeeper::DescribeFields(platform::FieldList<MoneyKeeper>& fields)
{
    fields.Add("Money", &MoneyKeeper::_money)
        .Add("moneyCountForMaxVisualFill", &MoneyKeeper::moneyCountForMaxVisualFill)
        .Add("_receivePoint", &MoneyKeeper::_receivePoint)
        .AddTemplate("_prefab", &MoneyKeeper::_prefab)
        .Add("cashModels", &MoneyKeeper::cashModels)
        .Property("HasMoney", &MoneyKeeper::HasMoney)
        .Property("interactablePlayer", &MoneyKeeper::InteractablePlayer);
}

} // namespace Game
