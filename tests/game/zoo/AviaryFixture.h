#pragma once
// An aviary in the visitors' small zoo: "Aviary_1" at (0, 0, 5) with two variants below it, each
// with one animal and two cleanable objects of its own, and a tip template. Built with levels,
// level 1 lists two more variants and the aviary's level counts one upgrade zone,
// "AviaryUpgrade" (cost 100 unless the store says otherwise).

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "game/art/Layers.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/Tips.h"
#include "game/economy/UpgradeZone.h"
#include "game/zoo/Toilet.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/AviaryAnimalInfo.h"
#include "game/zoo/AviaryObject.h"
#include "nav/NavMeshAgent.h"
#include "physics/SphereCollider.h"
#include "prefs/PrefsStore.h"
#include "game/zoo/VisitorFixture.h"

namespace Game {

class AviaryZoo : public VisitorZoo {
public:
    explicit AviaryZoo(uint64_t seed = 1, std::optional<std::filesystem::path> dataDir = {})
        : VisitorZoo(3, seed, std::move(dataDir))
    {
        RegisterGameLayers(world.Layers());
        tipTemplate = world.CreateTemplate("Tip");
        tipTemplate->AddComponent<platform::SphereCollider>()->isTrigger = true;
        tipTemplate->AddComponent<Tips>();
    }

    // Builds the aviary switched off, with `name`, and returns it still off (Start switches it on).
    Aviary* Build(const std::string& name = "Aviary_1", glm::vec3 position = {0.0f, 0.0f, 5.0f}, bool withLevels = false)
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetActive(false);
        object->SetPosition(position);
        Aviary* made = object->AddComponent<Aviary>();
        made->_tipsPrefab = tipTemplate->GetComponent<Tips>();
        made->Construct(nullptr, nullptr, zoo);
        Aviary::AnimalsLevels level0;
        Aviary::AnimalsLevels level1;
        for (int v = 0; v < (withLevels ? 4 : 2); ++v) {
            platform::SceneObject* variant = world.CreateObject("Variant" + std::to_string(v), object);
            auto* info = variant->AddComponent<AviaryAnimalInfo>();
            info->Stars = 4 + v;
            (v < 2 ? level0 : level1).emplace_back(info);
            platform::SceneObject* animalObject = world.CreateObject("Animal", variant);
            animalObject->SetPosition(position + glm::vec3(1.0f, 0.0f, 1.0f));
            animalObject->AddComponent<platform::NavMeshAgent>();
            animalObject->AddComponent<platform::Animator>();
            animalObject->AddComponent<Animal>();
            for (int o = 0; o < 2; ++o) {
                platform::SceneObject* thing = world.CreateObject("Object" + std::to_string(o), variant);
                auto* cleanable = thing->AddComponent<AviaryObject>();
                platform::SceneObject* clean = world.CreateObject("Clean", thing);
                platform::SceneObject* dirty = world.CreateObject("Dirty", thing);
                cleanable->_clean.emplace_back(clean);
                cleanable->_dirty.emplace_back(dirty);
            }
        }
        made->_animalsLevels.push_back(level0);
        if (withLevels) {
            made->_animalsLevels.push_back(level1);
            upgrade = world.CreateObject("AviaryUpgrade")->AddComponent<UpgradeZone>();
            upgrade->DefaultCost = 100;
            auto* level = world.CreateObject("AviaryLevel", object)->AddComponent<LevelByUpgrades>();
            level->_upgradesZones.emplace_back(upgrade);
            made->_roomLevel = level;
        }
        zoo->_aviaries.emplace_back(made);
        return made;
    }
    Aviary* Start(Aviary* aviary)
    {
        aviary->Owner().SetActive(true);
        return aviary;
    }

    platform::PrefsStore& Prefs() { return world.Prefs(); }
    static void CleanAll(const Aviary& aviary)
    {
        for (const auto& object : aviary.AviaryObjects()) object->SetState(EAviaryObjectState::Clean);
    }
    static int DirtyCount(const Aviary& aviary)
    {
        int dirty = 0;
        for (const auto& object : aviary.AviaryObjects()) dirty += object->State() == EAviaryObjectState::Dirty ? 1 : 0;
        return dirty;
    }

    // A toilet room at (-8, 0, 8) with one toilet ("Toilet_1") whose stored use count is
    // `storedUsage` (none stored: a fresh toilet needing paper), switched on or off.
    ToiletRoom* MakeToiletRoom(Aviary& aviary, int storedUsage, bool active)
    {
        if (storedUsage >= 0) Prefs().SetInt(std::string("Toilet_1") + Toilet::kUsageSuffix, storedUsage);
        platform::SceneObject* roomObject = world.CreateObject("ToiletRoom");
        roomObject->SetActive(false);
        roomObject->SetPosition({-8.0f, 0.0f, 8.0f});
        platform::SceneObject* toiletObject = world.CreateObject("Toilet_1", roomObject);
        toiletObject->SetPosition({-8.0f, 0.0f, 10.0f});
        toilet = toiletObject->AddComponent<Toilet>();
        auto* room = roomObject->AddComponent<ToiletRoom>();
        room->_toilets.emplace_back(toilet);
        aviary._toiletRoom = room;
        roomObject->SetActive(true);
        if (!active) roomObject->SetActive(false);
        return room;
    }

    // Pays the aviary's upgrade zone as a player's last portion would.
    void PayUpgrade()
    {
        upgrade->Buy();
        upgrade->OnMoneyTaken.Raise();
    }

    platform::SceneObject* tipTemplate = nullptr;
    UpgradeZone* upgrade = nullptr;
    Toilet* toilet = nullptr;
};

} // namespace Game
