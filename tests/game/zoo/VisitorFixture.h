#pragma once
// A small zoo for the visitors' tests: a 40 x 40 m floor, the registry with its exit point, a
// reception with a row of queue points, and a container that injects the registry.

#include <filesystem>
#include <functional>
#include <optional>
#include <glm/vec3.hpp>
#include <vector>

#include "core/SceneObject.h"
#include "di/Container.h"
#include "engine/Engine.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerTemplates.h"
#include "game/zoo/Reception.h"
#include "game/zoo/ZooInfo.h"
#include "log/Log.h"
#include "nav/NavMeshSurface.h"

namespace Game {

inline const glm::vec3 kExitPosition{15.0f, 0.0f, 0.0f};
inline const glm::vec3 kSpawnPosition{-15.0f, 0.0f, 0.0f};

class VisitorZoo {
public:
    // With `dataDir` the store lives in a file there, kept from one zoo to the next (a restart).
    explicit VisitorZoo(int queuePoints = 3, uint64_t seed = 1, std::optional<std::filesystem::path> dataDir = {})
        : engine(Settings(seed, std::move(dataDir)))
    {
        world.GetLog().AddSink(&captured);
        world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {40.0f, 40.0f};
        platform::SceneObject* zooObject = world.CreateObject("Zoo");
        zoo = zooObject->AddComponent<ZooInfo>();
        exitPoint = world.CreateObject("ExitPoint", zooObject);
        exitPoint->SetPosition(kExitPosition);
        zoo->ExitPoint = exitPoint;
        reception = world.CreateObject("Reception")->AddComponent<Reception>();
        for (int i = 0; i < queuePoints; ++i) {
            platform::SceneObject* point = world.CreateObject("QueuePoint", &reception->Owner());
            point->SetPosition({-2.0f * static_cast<float>(i), 0.0f, -5.0f}); // the front nearest the desk
            reception->_orderPoints.emplace_back(point);
        }
        zoo->MainReception = reception;
        container.BindInstance(zoo);
        engine.Frame(); // the mesh is built
    }
    ~VisitorZoo() { world.GetLog().RemoveSink(&captured); }

    static platform::EngineSettings Settings(uint64_t seed, std::optional<std::filesystem::path> dataDir)
    {
        platform::EngineSettings settings;
        settings.seed = seed;
        settings.dataDir = std::move(dataDir);
        return settings;
    }

    // A visitor in outfit 0 at `position`, injected as the spawner's would be.
    Customer* MakeCustomer(glm::vec3 position)
    {
        const platform::SceneObject* tmpl = FindOrBuildCustomerTemplate(world, kCustomerTemplates[0]);
        return container.Resolve<platform::Instantiator>()->Instantiate(*tmpl->GetComponent<Customer>(), position,
                                                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // Frames until `done` holds (true), or `limit` frames (false).
    bool RunUntil(const std::function<bool()>& done, int limit = 1200)
    {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    void RunSeconds(double seconds)
    {
        const double end = Now() + seconds;
        while (Now() < end - 1e-9) engine.Frame();
    }
    double Now() { return engine.GetTime().GameTime(); }

    platform::Engine engine;
    platform::World& world = engine.GetWorld();
    platform::CapturingSink captured;
    platform::Container container{world};
    ZooInfo* zoo = nullptr;
    Reception* reception = nullptr;
    platform::SceneObject* exitPoint = nullptr;
};

} // namespace Game
