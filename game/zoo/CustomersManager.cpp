/*
 * Keeps a reception supplied with visitors through a single routine. OnFirstFrame checks that
 * everything needed is there and starts Spawning, which waits for room in the queue, calls Spawn
 * and then pauses. Construct has to run before the first frame, because the registry and the
 * instantiator are read there.
 */
#include "game/zoo/CustomersManager.h"

#include <fmt/format.h>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "di/Container.h"
#include "log/Log.h"
#include "random/Random.h"

namespace Game {

void CustomersManager::Construct(ZooInfo* mapInfo, platform::Instantiator* instantiator)
{
    _mapInfo = mapInfo;
    _instantiator = instantiator;
}

void CustomersManager::OnFirstFrame()
{
    Reception* reception = _reception ? _reception.Get() : _mapInfo ? _mapInfo->MainReception.Get() : nullptr;
    // Names just the first thing missing, in this order; once that is supplied, the warning may
    // name the next.
    const char* missing = !reception                ? "a reception (its own or the registry's MainReception)"
                          : _customerPrefabs.empty() ? "a visitor template"
                          : !_spawnPoint             ? "a spawn point"
                          : !_instantiator           ? "an instantiator"
                                                     : nullptr;
    if (missing) {
        GetWorld().GetLog().Warning(fmt::format("{}: no visitors come without {}", Owner().Path(), missing));
        return;
    }
    StopRoutine(_spawningCoroutine);
    _spawningCoroutine = StartRoutine(Spawning(reception));
}

platform::Routine CustomersManager::Spawning(platform::Ref<Reception> reception)
{
    // The desk is held by reference and tested again after each wait, so the routine ends once it
    // is gone.
    while (reception) {
        if (reception->OrderIsFull()) {
            co_await platform::WaitUntil([reception] { return !reception || !reception->OrderIsFull(); });
            if (!reception) break;
        }
        Spawn(*reception);
        // The pause follows a failed Spawn too, so a missing template is not retried every frame.
        co_await platform::WaitSeconds(_spawnInterval);
    }
}

Customer* CustomersManager::Spawn(Reception& reception)
{
    const int count = static_cast<int>(_customerPrefabs.size());
    const Customer* prefab = _customerPrefabs[GetWorld().GetRandom().Range(0, count)].Get();
    const platform::SceneObject* point = _spawnPoint.Get();
    if (!prefab || !point) return nullptr; // a template or the point gone since the start
    Customer* customer = _instantiator->Instantiate(*prefab, point->Position(), point->Rotation(), &Owner());
    if (!customer) return nullptr;
    // Counted only once the visitor exists, so failed tries leave the number alone.
    ++_spawnedCount;
    // The visitor may outlive the spawner (moved elsewhere in the hierarchy).
    customer->OnStuck.Add([self = platform::Ref<CustomersManager>(this)](Customer&) {
        if (CustomersManager* manager = self.Get()) ++manager->_stuckCount;
    });
    // Queued after the OnStuck handler is added, so a walk begun by queueing is already covered.
    // Spawning saw room just before, with no wait in between.
    reception.TryAddCustomerToQueue(customer);
    return customer;
}

void CustomersManager::DescribeFields(platform::FieldList<CustomersManager>& fields)
{
    fields.AddTemplate("_customerPrefabs", &CustomersManager::_customerPrefabs)
        .Add("_spawnPoint", &CustomersManager::_spawnPoint)
        .Add("_spawnInterval", &CustomersManager::_spawnInterval)
        .Add("_reception", &CustomersManager::_reception)
        .Property("SpawnedCount", &CustomersManager::SpawnedCount)
        .Property("StuckCustomers", &CustomersManager::StuckCustomers);
}

} // namespace Game
