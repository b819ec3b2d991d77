/*
 * Runs a worker that keeps toilets stocked with paper, as a loop between a planner and a routine.
 * TryStartCarrying picks a toilet and starts Carrying, and Carrying calls TryStartCarrying again
 * when it is done, so jobs chain without a per-frame update. _isCarrying is the gate between the
 * two: it goes up as the routine starts and must come down before a re-plan. OnCreated looks up
 * the components and subscribes to the toilets, the inventory and the level, and remembers what it
 * subscribed to so that OnDestroyed can undo it.
 */
#include "game/zoo/Porter.h"

#include <fmt/format.h>
#include <memory>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/zoo/BotStats.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/ZooInfo.h"
#include "log/Log.h"

namespace Game {

namespace {

// A toilet that no longer exists counts as needing nothing, so Carrying treats a removed toilet
// just like a refilled one.
bool NeedsPaper(const platform::Ref<Toilet>& toilet)
{
    const Toilet* found = toilet.Get();
    return found && found->State() == EToiletState::NeedPaper;
}

} // namespace

int Porter::Level() const
{
    const LevelByUpgrades* level = _levelByUpgrades.Get();
    return level ? level->Level() : 0;
}

void Porter::OnCreated()
{
    AIMovement::OnCreated();
    _inventory = Owner().GetComponent<Inventory>();
    _customerAnimatorController = Owner().GetComponent<CustomerAnimatorController>();
    if (Inventory* inventory = _inventory.Get()) {
        inventory->OnAdd.Add(this, &Porter::CheckCarryAnimState);
        inventory->OnRemove.Add(this, &Porter::CheckCarryAnimState);
        _subscribedInventory = inventory;
    }
    _startPos = Owner().Position();

    const auto report = [this](const char* problem) {
        GetWorld().GetLog().Error(fmt::format("Porter on '{}': {}; it does nothing.", Owner().Path(), problem));
    };
    // Each gap is tested by itself, so one start logs all that apply. CanWork tests the same three
    // conditions and keeps the porter idle afterwards.
    if (_stats.empty()) report("_stats is empty (one entry per level expected)");
    if (!_inventory.Get()) report("no Inventory on its object");
    if (!_mapInfo) report("no ZooInfo injected");

    if (_mapInfo) {
        for (const auto& room : _mapInfo->ToiletRooms) {
            const ToiletRoom* toiletRoom = room.Get();
            if (!toiletRoom) continue;
            for (const auto& toilet : toiletRoom->Toilets()) {
                if (Toilet* found = toilet.Get()) {
                    found->OnStateChanged.Add(this, &Porter::TryStartCarrying);
                    // Kept as its own list so that OnDestroyed unsubscribes from exactly these
                    // toilets, whatever ToiletRooms holds by then.
                    _subscribedToilets.emplace_back(found);
                }
            }
        }
    }
    if (LevelByUpgrades* level = _levelByUpgrades.Get()) {
        level->OnLevelUp.Add(this, &Porter::UpdateStats);
        _subscribedLevel = level;
    }
    UpdateStats();
}

void Porter::OnBecameEnabled()
{
    TryStartCarrying();
}

void Porter::OnBecameDisabled()
{
    // Merely disabling the component leaves its routines running: the job is dropped here.
    StopRoutine(_carryingCoroutine);
    // The stopped routine never reaches its own reset. Left true, the flag would make
    // TryStartCarrying return at once when the porter is switched on again.
    _isCarrying = false;
}

void Porter::OnDestroyed()
{
    for (const auto& toilet : _subscribedToilets) {
        if (Toilet* found = toilet.Get()) found->OnStateChanged.Remove(this, &Porter::TryStartCarrying);
    }
    if (LevelByUpgrades* level = _subscribedLevel.Get()) level->OnLevelUp.Remove(this, &Porter::UpdateStats);
    if (Inventory* inventory = _subscribedInventory.Get()) {
        inventory->OnAdd.Remove(this, &Porter::CheckCarryAnimState);
        inventory->OnRemove.Remove(this, &Porter::CheckCarryAnimState);
    }
}

void Porter::UpdateStats()
{
    const StatsByLevel* stats = StatsForLevel(_stats, Level());
    if (!stats) return;
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->speed = stats->MoveSpeed;
    if (Inventory* inventory = _inventory.Get()) inventory->SetCapacity(stats->InventoryCapacity);
}

void Porter::CheckCarryAnimState()
{
    const Inventory* inventory = _inventory.Get();
    // Bound to both OnAdd and OnRemove: the pose is worked out from what the stack holds now, so
    // extra calls do no harm.
    if (CustomerAnimatorController* animator = _customerAnimatorController.Get()) {
        animator->SetCarryingState(inventory && !inventory->IsEmpty());
    }
}

bool Porter::CanWork() const
{
    return IsActiveAndEnabled() && !_stats.empty() && _inventory.Get() && _mapInfo;
}

void Porter::TryStartCarrying()
{
    // Events that arrive during a job end here, including the one raised by this porter's own
    // delivery.
    if (!CanWork() || _isCarrying) return;
    Toilet* toilet = nullptr;
    for (const auto& room : _mapInfo->ToiletRooms) {
        const ToiletRoom* found = room.Get();
        if (found && found->Owner().ActiveInHierarchy() && found->HasNeedPaperToilet()) {
            toilet = found->GetNeedPaperToilet();
            break;
        }
    }
    if (!toilet) {
        MoveTo(_startPos);
        return;
    }
    // A missing shelf matters only with empty hands; a porter still holding rolls can serve the
    // toilet without it.
    if (!_mapInfo->ToiletPapperGiver.Get() && _inventory.Get()->IsEmpty()) {
        if (!_shelfMissingReported) {
            GetWorld().GetLog().Error(fmt::format("Porter on '{}': the ZooInfo has no ToiletPapperGiver; it fetches no paper.",
                                                  Owner().Path()));
        }
        _shelfMissingReported = true;
        return;
    }
    StopRoutine(_carryingCoroutine);
    platform::RoutineHandle job = StartRoutine(Carrying(platform::Ref<Toilet>(toilet)));
    // A job that ends at once re-plans inside StartRoutine; the handle then holds the newer job.
    if (_carryingCoroutine.IsEmpty()) _carryingCoroutine = std::move(job);
}

platform::Routine Porter::Carrying(platform::Ref<Toilet> toilet)
{
    // Set before the first wait, since StartRoutine runs this far at once and a state change could
    // otherwise plan a second job.
    _isCarrying = true;
    Inventory& inventory = *_inventory.Get(); // on its own object: it lasts as long as this routine
    if (inventory.IsEmpty()) {
        const platform::Ref<ItemGiver> shelf = _mapInfo->ToiletPapperGiver;
        // The walk may outlive this job (a later job replaces it): the flags are shared.
        const auto atShelf = std::make_shared<bool>(false);
        MoveTo(shelf.Get()->Owner().Position(), [atShelf] { *atShelf = true; });
        const bool* atShelfFlag = atShelf.get();
        co_await platform::WaitUntil([atShelfFlag] { return *atShelfFlag; });
        // With a capacity of 3 and one roll per call, rolls come at about 0, 0.5 and 1 second and
        // the loop ends at 1.5. The shelf is looked up again on each pass because it may vanish
        // during a pause; the porter then goes on with what it has.
        while (!inventory.IsFull() && shelf.Get()) {
            shelf.Get()->GiveItem(inventory);
            co_await platform::WaitSeconds(kGiveInterval);
        }
    }
    // The trip to the shelf takes time, so the need is checked again before walking on. The flag
    // comes down first, or the re-plan would return at once.
    if (!NeedsPaper(toilet)) {
        _isCarrying = false;
        TryStartCarrying();
        co_return;
    }
    const platform::Ref<Toilet>* watched = &toilet;
    const auto atToilet = std::make_shared<bool>(false);
    MoveTo(toilet.Get()->Owner().Position(), [atToilet] { *atToilet = true; });
    const bool* atToiletFlag = atToilet.get();
    co_await platform::WaitUntil([atToiletFlag, watched] { return *atToiletFlag || !NeedsPaper(*watched); });
    if (NeedsPaper(toilet)) {
        // TryTakePapper raises OnStateChanged while _isCarrying is still true, so this porter's
        // own handler ignores it and the re-plan is left to the end of the routine.
        toilet.Get()->TryTakePapper(inventory);
        // Nothing delivered (the stack holds no paper): a frame's pause keeps the re-plan, which
        // picks this toilet again, from calling itself without end.
        if (NeedsPaper(toilet)) co_await platform::NextFrame();
    }
    _isCarrying = false;
    TryStartCarrying();
}

void Porter::StatsByLevel::DescribeFields(platform::RecordFields<StatsByLevel>& fields)
{
    fields.Add("MoveSpeed", &StatsByLevel::MoveSpeed).Add("InventoryCapacity", &StatsByLevel::InventoryCapacity);
}

void Porter::DescribeFields(platform::FieldList<Porter>& fields)
{
    fields.Add("_levelByUpgrades", &Porter::_levelByUpgrades)
        .Add("_stats", &Porter::_stats)
        .Property("_mapInfo", [](const Porter& p) { return p._mapInfo; })
        .Property("_inventory", &Porter::CarriedItems)
        .Property("_customerAnimatorController", [](const Porter& p) { return p._customerAnimatorController.Get(); })
        .Property("_startPos", &Porter::StartPos)
        .Property("_isCarrying", &Porter::IsCarrying)
        .Property("Level", &Porter::Level);
}

} // namespace Game
