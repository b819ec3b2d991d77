#include "game/zoo/AnimalTemplates.h"

#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/zoo/Animal.h"
#include "nav/NavMeshAgent.h"

namespace Game {

namespace {

struct Species {
    std::string_view name;
    platform::SceneObject* (*build)(platform::World& world, platform::SceneObject* parent);
    float speed;      // metres per second
    float radius;     // metres: half its width or length, whichever keeps others off
    float height;     // metres
    float jumpHeight; // metres of a jump for a visitor
};

constexpr std::array kSpecies{
    Species{"Elephant", &BuildElephant, 1.0f, 0.8f, 1.6f, 0.2f},
    Species{"Giraffe", &BuildGiraffe, 1.4f, 0.5f, 2.8f, 0.25f},
    Species{"Penguin", &BuildPenguin, 0.7f, 0.2f, 0.75f, 0.3f},
    Species{"Lion", &BuildLion, 1.6f, 0.5f, 1.1f, 0.35f},
};

} // namespace

platform::SceneObject* BuildAnimalTemplate(platform::World& world, std::string_view species)
{
    for (const Species& entry : kSpecies) {
        if (entry.name != species) continue;
        platform::SceneObject* animal = world.CreateTemplate(std::string(entry.name));
        // The order is the creation order: the Animal takes the agent and sets the animator.
        auto* agent = animal->AddComponent<platform::NavMeshAgent>();
        agent->speed = entry.speed;
        agent->radius = entry.radius;
        agent->height = entry.height;
        agent->stoppingDistance = 0.1f;
        animal->AddComponent<platform::Animator>();
        animal->AddComponent<Animal>();
        platform::SceneObject* model = entry.build(world, animal);
        model->AddComponent<platform::CharacterPose>()->jumpHeight = entry.jumpHeight;
        return animal;
    }
    return nullptr;
}

} // namespace Game
