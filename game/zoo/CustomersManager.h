#pragma once
// The visitor spawner.
//   CustomersManager - from its first frame on, creates a visitor from one of its templates,
//                      picked at random, every _spawnInterval seconds while the reception's queue
//                      has room, and queues it there
//
// The spawner waits, testing each frame, while the queue is full, so every visitor it creates is
// queued; the first one comes on its first frame when the queue has room. A visitor is created
// through the scene's instantiator (so its registry is injected) at the spawn point's position
// and rotation, as a child of the spawner's object. The template is drawn from the world's one
// random source, so a seed gives the same visitors every run.
//
// Without a reception, a template or a spawn point there is nothing to do: the spawner creates
// nobody and one warning names what is missing. The reception is _reception when set (a zoo with
// several desks gives each its own spawner), else the registry's MainReception, taken once on the
// first frame.

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "di/Container.h"
#include "game/zoo/Customer.h"
#include "game/zoo/Reception.h"
#include "game/zoo/ZooInfo.h"
#include "routines/Routine.h"

namespace platform {
class SceneObject;
}

namespace Game {

class CustomersManager : public platform::ComponentOf<CustomersManager> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<CustomersManager>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<Customer>> _customerPrefabs; // templates, by name; one is picked for each visitor
    platform::Ref<platform::SceneObject> _spawnPoint;       // where new visitors appear, and facing which way
    float _spawnInterval = 3.0f;                            // seconds of pause after each new visitor
    platform::Ref<Reception> _reception;                    // the desk its visitors queue at; empty: MainReception

    // --- Injection ---
    void Construct(ZooInfo* mapInfo, platform::Instantiator* instantiator);

    // How many visitors it has created so far.
    int SpawnedCount() const { return _spawnedCount; }
    // How many of them got stuck on a walk and were sent to the exit (Customer::OnStuck).
    int StuckCustomers() const { return _stuckCount; }

protected:
    void OnFirstFrame() override;

private:
    platform::Routine Spawning(platform::Ref<Reception> reception);
    Customer* Spawn(Reception& reception);

    ZooInfo* _mapInfo = nullptr;
    platform::Instantiator* _instantiator = nullptr;
    platform::RoutineHandle _spawningCoroutine;
    int _spawnedCount = 0;
    int _stuckCount = 0;
};

} // namespace Game
