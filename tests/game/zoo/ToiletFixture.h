#pragma once
// The walking player's engine with a toilet room: a floor for the visitors, the registry with its
// exit point at x 15, a UI manager making need-paper markers, a cash pile, and toilets in a row
// along z -4 (x 5, 9, 13, ...). Each toilet's paper volume lies on the player's walk along +x
// (centred on the toilet's x at z 0), its door, sit point and marker point are its children.
// Visitors are made from the first outfit's template and injected as the spawner's would be.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "di/Container.h"
#include "game/economy/Cash.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/ui/UIManager.h"
#include "game/ui/ViewTemplates.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerTemplates.h"
#include "game/zoo/Toilet.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/ZooInfo.h"
#include "nav/NavMeshSurface.h"
#include "prefs/PrefsStore.h"

namespace Game::testing {

inline const glm::vec3 kToiletExit{15.0f, 0.0f, 6.0f};

class ToiletTest : public WalkingPlayerTest {
protected:
    ToiletTest()
    {
        world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {40.0f, 40.0f};
        zoo = CreateConfigured<ZooInfo>("Zoo", {0.0f, 0.0f, 0.0f}, [&](ZooInfo& info) {
            platform::SceneObject* exit = world.CreateObject("ExitPoint");
            exit->SetPosition(kToiletExit);
            info.ExitPoint = exit;
        });
        container.BindInstance(zoo);
        platform::SceneObject* views = world.CreateObject("Views");
        ui = CreateConfigured<UIManager>("UIManager", {}, [&](UIManager& manager) {
            manager._viewsContainer = views;
            manager._needPaperViewPrefab = BuildNeedPaperViewTemplate(world)->GetComponent<UIFollowObject>();
        });
        platform::SceneObject* bundle = world.CreateTemplate("Bundle");
        bundle->AddComponent<Cash>();
        keeper = CreateConfigured<MoneyKeeper>("ToiletCash", {-6.0f, 0.0f, -8.0f}, [&](MoneyKeeper& pile) {
            pile._prefab = bundle->GetComponent<Cash>();
            pile._receivePoint = world.CreateObject("ReceivePoint");
        });
        engine.Frame(); // the mesh is built
    }

    // A toilet named Toilet_<n> (n from 1), `before` run on it before it is created.
    Toilet* MakeToilet(const std::function<void(Toilet&)>& before = {})
    {
        const int n = static_cast<int>(toilets.size()) + 1;
        const float x = 1.0f + 4.0f * static_cast<float>(n);
        SeparateTrigger* volume =
            Volume<SeparateTrigger>("PaperVolume" + std::to_string(n), {x, 1.0f, 0.0f}, {2.0f, 2.0f, 3.0f});
        Toilet* toilet = CreateConfigured<Toilet>("Toilet_" + std::to_string(n), {x, 0.0f, -4.0f}, [&](Toilet& t) {
            t.TriggerZone = volume;
            platform::SceneObject* door = world.CreateObject("Door", &t.Owner());
            door->SetLocalPosition({0.0f, 0.0f, 1.0f});
            t._door = door;
            platform::SceneObject* seat = world.CreateObject("Seat", &t.Owner());
            seat->SetLocalPosition({0.0f, 0.0f, -0.6f});
            seat->SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
            t._customerSitPoint = seat;
            t._uiPointer = world.CreateObject("MarkerPoint", &t.Owner());
            t.Construct(ui);
            if (before) before(t);
        });
        toilets.push_back(toilet);
        return toilet;
    }
    ToiletRoom* MakeRoom()
    {
        return CreateConfigured<ToiletRoom>("ToiletRoom", {5.0f, 0.0f, -6.0f}, [&](ToiletRoom& room) {
            room._moneyKeeper = keeper;
            for (Toilet* toilet : toilets) room._toilets.emplace_back(toilet);
        });
    }
    // A toilet with a fresh roll: what an earlier run stored.
    static void Stocked(Toilet& toilet) { toilet.GetWorld().Prefs().SetInt(toilet.GetSaveKey() + "_currentUsage", 0); }

    Customer* MakeCustomer(glm::vec3 position)
    {
        const platform::SceneObject* tmpl = FindOrBuildCustomerTemplate(world, kCustomerTemplates[0]);
        return container.Resolve<platform::Instantiator>()->Instantiate(*tmpl->GetComponent<Customer>(), position,
                                                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    double Now() { return engine.GetTime().GameTime(); }
    // Frames until `done` holds (true), or `seconds` of game time have passed (false).
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0)
    {
        const double end = Now() + seconds;
        while (Now() < end) {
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
    static bool Sitting(const Customer& customer)
    {
        return customer.Owner().GetComponentInChildren<platform::Animator>()->GetBool(CustomerAnimatorController::kSitting);
    }
    bool TriggerOn(const Toilet& toilet) const { return toilet.TriggerZone->Owner().ActiveSelf(); }
    bool MarkerOn(const Toilet& toilet) const { return toilet.NeedPaperView()->Owner().ActiveSelf(); }
    static float DoorYaw(const Toilet& toilet)
    {
        const glm::vec3 forward = toilet._door->LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    platform::Container container{world};
    ZooInfo* zoo = nullptr;
    UIManager* ui = nullptr;
    MoneyKeeper* keeper = nullptr;
    std::vector<Toilet*> toilets;
};

} // namespace Game::testing
