#pragma once
// An aviary in the visitors' small zoo: "Aviary_1" at (0, 0, 5) with two variants below it, each
// with one animal and two cleanable objects of its own, and a tip template.

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "game/economy/Tips.h"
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
    AviaryZoo() : VisitorZoo(3, 1)
    {
        tipTemplate = world.CreateTemplate("Tip");
        tipTemplate->AddComponent<platform::SphereCollider>()->isTrigger = true;
        tipTemplate->AddComponent<Tips>();
    }

    // Builds the aviary switched off, with `name`, and returns it still off (Start switches it on).
    Aviary* Build(const std::string& name = "Aviary_1", glm::vec3 position = {0.0f, 0.0f, 5.0f})
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetActive(false);
        object->SetPosition(position);
        Aviary* made = object->AddComponent<Aviary>();
        made->_tipsPrefab = tipTemplate->GetComponent<Tips>();
        made->Construct(nullptr, nullptr, zoo);
        Aviary::AnimalsLevels level0;
        for (int v = 0; v < 2; ++v) {
            platform::SceneObject* variant = world.CreateObject("Variant" + std::to_string(v), object);
            auto* info = variant->AddComponent<AviaryAnimalInfo>();
            info->Stars = 4 + v;
            level0.emplace_back(info);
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

    platform::SceneObject* tipTemplate = nullptr;
};

} // namespace Game
