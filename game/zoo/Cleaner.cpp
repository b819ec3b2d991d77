/*
 * Plans and runs cleaning jobs, one aviary at a time. TryStartCleaning picks an aviary and starts
 * the Cleaning routine, which walks to each dirty object, has the object clean itself through
 * StartBotInteract and waits for the result. When the aviary has no dirty object left, the routine
 * clears _isCleaning and plans again. That flag keeps aviary events from starting a second job, so
 * every way out of a job has to clear it.
 */
#include "game/zoo/Cleaner.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/StateHash.h"
#include "hash/StateHasher.h"
#include "game/zoo/BotStats.h"
#include "log/Log.h"

namespace Game {

namespace {

// The object still waits for cleaning: there, switched on and dirty.
bool NeedsCleaning(const platform::Ref<AviaryObject>& object)
{
    const AviaryObject* found = object.Get();
    return found && found->Owner().ActiveInHierarchy() && found->State() == EAviaryObjectState::Dirty;
}

// Unlike NeedsCleaning, this also returns dirty objects that are switched off; Cleaning relies on
// setting those clean to get past them.
AviaryObject* FirstDirty(const Aviary& aviary)
{
    for (const auto& object : aviary.AviaryObjects()) {
        AviaryObject* found = object.Get();
        if (found && found->State() == EAviaryObjectState::Dirty) return found;
    }
    return nullptr;
}

} // namespace

int Cleaner::Level() const
{
    const LevelByUpgrades* level = _levelByUpgrades.Get();
    return level ? level->Level() : 0;
}

void Cleaner::OnCreated()
{
    AIMovement::OnCreated();
    _customerAnimatorController = Owner().GetComponent<CustomerAnimatorController>();
    // Taken before any walk begins, since TryStartCleaning sends the idle cleaner back to this
    // spot.
    _startPosition = Owner().Position();
    if (_stats.empty()) {
        GetWorld().GetLog().Error(fmt::format("Cleaner on '{}': _stats is empty (one entry per level expected); it does nothing.",
                                              Owner().Path()));
    }
}

void Cleaner::OnFirstFrame()
{
    for (const auto& room : _rooms) {
        if (Aviary* aviary = room.Get()) {
            aviary->OnAviaryStateChanged.Add(this, &Cleaner::TryStartCleaning);
            // OnDestroyed unsubscribes from this list, so later edits to _rooms cannot leave a
            // subscription behind.
            _subscribedRooms.emplace_back(aviary);
        }
    }
    if (LevelByUpgrades* level = _levelByUpgrades.Get()) {
        level->OnLevelUp.Add(this, &Cleaner::UpdateStats);
        _subscribedLevel = level;
    }
    // Until this is set OnBecameEnabled does not plan, so the first plan is made here, after the
    // subscriptions.
    _listening = true;
    TryStartCleaning();
    UpdateStats();
}

void Cleaner::OnBecameEnabled()
{
    if (_listening) TryStartCleaning();
}

void Cleaner::OnBecameDisabled()
{
    // Merely disabling the component leaves its routines running: the job is dropped here.
    StopRoutine(_cleaningCoroutine);
    // The object runs its own cleaning routine, so stopping the cleaner's routine alone would
    // leave the progress growing.
    if (AviaryObject* object = _cleaningTarget.Get()) object->StopBotInteract();
    _cleaningTarget = nullptr;
    _isCleaning = false;
    SetInteracting(false);
}

void Cleaner::OnDestroyed()
{
    for (const auto& room : _subscribedRooms) {
        if (Aviary* aviary = room.Get()) aviary->OnAviaryStateChanged.Remove(this, &Cleaner::TryStartCleaning);
    }
    if (LevelByUpgrades* level = _subscribedLevel.Get()) level->OnLevelUp.Remove(this, &Cleaner::UpdateStats);
}

void Cleaner::UpdateStats()
{
    // The level is held to the table: with three rows, level 5 uses row 2, the last one.
    const StatsByLevel* stats = StatsForLevel(_stats, Level());
    if (!stats) return;
    if (platform::NavMeshAgent* agent = _agent.Get()) agent->speed = stats->MoveSpeed;
    // Handed over by value when an object is started, so the object being cleaned keeps its old
    // factor.
    _currentInteractDuration = stats->InteractDuration;
}

void Cleaner::SetInteracting(bool state)
{
    if (CustomerAnimatorController* animator = _customerAnimatorController.Get()) animator->SetInteractingState(state);
}

void Cleaner::TryStartCleaning()
{
    if (!IsActiveAndEnabled() || _isCleaning || _stats.empty()) return;
    // Holds the candidates in _rooms order, and the partition below keeps that order within each
    // group. If three aviaries qualify and the player is in the first, the order becomes second,
    // third, first, and the second is taken.
    std::vector<Aviary*> contaminated;
    for (const auto& room : _rooms) {
        Aviary* aviary = room.Get();
        if (!aviary || !aviary->Owner().ActiveInHierarchy() || aviary->State() != EAviaryState::Contaminated) continue;
        // Without a dirty object, Cleaning would finish at once and call back into this method,
        // which would pick the same aviary again without end.
        if (FirstDirty(*aviary)) contaminated.push_back(aviary);
    }
    if (contaminated.empty()) {
        MoveTo(_startPosition);
        return;
    }
    // The player cleans the aviary it stands in: the cleaner takes another one first.
    std::stable_partition(contaminated.begin(), contaminated.end(), [](const Aviary* a) { return !a->PlayerInRoom(); });
    StopRoutine(_cleaningCoroutine);
    platform::RoutineHandle job = StartRoutine(Cleaning(platform::Ref<Aviary>(contaminated.front())));
    // A job that ends at once re-plans inside StartRoutine; the handle then holds the newer job.
    if (_cleaningCoroutine.IsEmpty()) _cleaningCoroutine = std::move(job);
}

platform::Routine Cleaner::Cleaning(platform::Ref<Aviary> room)
{
    // Set before the first wait, so state changes raised during the job, also by its own SetState
    // below, return early from TryStartCleaning.
    _isCleaning = true;
    for (;;) {
        // Looked up on each pass, because the aviary may have gone during a wait; the job then
        // ends as if nothing were dirty.
        const Aviary* aviary = room.Get();
        AviaryObject* next = aviary ? FirstDirty(*aviary) : nullptr;
        if (!next) break;
        const platform::Ref<AviaryObject> target(next);
        const platform::Ref<AviaryObject>* watched = &target;

        // The walk may outlive this job (a later job replaces it): the flag is shared.
        const auto arrived = std::make_shared<bool>(false);
        MoveTo(next->Owner().Position(), [arrived] { *arrived = true; });
        const bool* arrivedFlag = arrived.get();
        // Ends on arrival, or early when the object is cleaned, switched off or gone. The raw
        // pointers stay valid because target and arrived live in this routine's frame across the
        // wait.
        co_await platform::WaitUntil([arrivedFlag, watched] { return *arrivedFlag || !NeedsCleaning(*watched); });

        // Checked again because the wait may have ended without an arrival, and then there is
        // nothing to clean.
        if (NeedsCleaning(target)) {
            SetInteracting(true);
            // Recorded before the cleaning starts, so OnBecameDisabled knows which object to stop.
            _cleaningTarget = target;
            target.Get()->StartBotInteract(_currentInteractDuration);
            co_await platform::WaitUntil([watched] { return !NeedsCleaning(*watched); });
            _cleaningTarget = nullptr;
            SetInteracting(false);
        }
        // Does nothing for an object that is already clean. One switched off while dirty must be
        // set clean here, or FirstDirty would return it on every pass.
        if (AviaryObject* object = target.Get()) object->SetState(EAviaryObjectState::Clean);
    }
    // Cleared before planning, as TryStartCleaning returns at once while it is set.
    _isCleaning = false;
    TryStartCleaning();
}

void Cleaner::StatsByLevel::DescribeFields(platform::RecordFields<StatsByLevel>& fields)
{
    fields.Add("MoveSpeed", &StatsByLevel::MoveSpeed).Add("InteractDuration", &StatsByLevel::InteractDuration);
}

void Cleaner::DescribeFields(platform::FieldList<Cleaner>& fields)
{
    // The entries given to Property read through getters or a lambda, as they are runtime values
    // rather than configuration.
    fields.Add("_rooms", &Cleaner::_rooms)
        .Add("_levelByUpgrades", &Cleaner::_levelByUpgrades)
        .Add("_stats", &Cleaner::_stats)
        .Property("_customerAnimatorController", [](const Cleaner& c) { return c._customerAnimatorController.Get(); })
        .Property("_startPosition", &Cleaner::StartPosition)
        .Property("_currentInteractDuration", &Cleaner::CurrentInteractDuration)
        .Property("_isCleaning", &Cleaner::IsCleaning)
        .Property("Level", &Cleaner::Level);
}

void Cleaner::HashState(platform::StateHasher& hasher) const
{
    // Empty during a walk, so a target enters the hash only while an object is being cleaned.
    platform::HashMember(_cleaningTarget, hasher);
}

} // namespace Game
