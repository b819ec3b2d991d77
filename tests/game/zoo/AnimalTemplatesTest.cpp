// The animals' templates as a level names them: a copy given an area wanders it, posed by its
// model's procedural animation, each species at its own pace.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalMoveableArea.h"
#include "game/zoo/AnimalTemplates.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshSurface.h"

namespace Game {
namespace {

// Takes each name in kAnimalTemplates through the path a level would: look up the template,
// instantiate a copy with its own area, then step the engine until the copy walks. All species
// share one world and one floor, so earlier copies are still there while later ones are tested.
// Speeds gathered along the way are compared only after the loop.
TEST(AnimalTemplatesTest, EachSpeciesCopyGivenAnArea_WandersItPosedByItsModel)
{
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    world.CreateObject("Floor")->AddComponent<platform::NavMeshSurface>()->size = {40.0f, 40.0f};
    std::set<float> speeds;
    float x = -12.0f;
    for (std::string_view species : kAnimalTemplates) {
        SCOPED_TRACE(std::string(species));
        platform::SceneObject* templ = GameLevelCatalogue().findTemplate(world, species);
        ASSERT_NE(templ, nullptr);
        EXPECT_EQ(templ->Name(), species);
        EXPECT_EQ(GameLevelCatalogue().findTemplate(world, species), templ) << "built once";

        platform::SceneObject* areaObject = world.CreateObject("Area");
        areaObject->SetPosition({x, 0.0f, 0.0f});
        auto* area = areaObject->AddComponent<AnimalMoveableArea>();
        area->_size = {5.0f, 5.0f};
        const glm::vec3 start{x, 0.0f, 0.0f};
        platform::InstantiateOptions options;
        options.position = &start;
        options.prepare = [&](platform::SceneObject& copy) { copy.GetComponent<Animal>()->_moveableArea = area; };
        platform::SceneObject* copy = world.Instantiate(*templ, options);
        // Areas are 5 m wide and their centres 8 m apart, so neighbours stay 3 m clear of each
        // other: the first spans x from -14.5 to -9.5, the second from -6.5 to -1.5.
        x += 8.0f;

        const auto* agent = copy->GetComponent<platform::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        speeds.insert(agent->speed);
        ASSERT_NE(copy->GetComponentInChildren<platform::CharacterPose>(), nullptr);
        const auto* animator = copy->GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(Animal::kAnimOffset));

        bool walked = false;
        // 7 s is a second more than the longest rest, so a copy that wanders must have set off by
        // then.
        for (int frame = 0; frame < 7 * 60 && !walked; ++frame) {
            engine.Frame();
            walked = animator->GetBool(Animal::kMoving);
        }
        EXPECT_TRUE(walked);
        // The loop above stops on the frame the walk is first seen, when the copy has hardly
        // moved; one more second gives it distance to show.
        for (int frame = 0; frame < 60; ++frame) engine.Frame();
        EXPECT_GT(glm::distance(copy->Position(), start), 0.1f) << "it walked off";
    }
    // The set drops duplicates, so the sizes match only if no two species share a speed.
    EXPECT_EQ(speeds.size(), kAnimalTemplates.size());
    EXPECT_EQ(BuildAnimalTemplate(world, "Unicorn"), nullptr);
}

} // namespace
} // namespace Game
