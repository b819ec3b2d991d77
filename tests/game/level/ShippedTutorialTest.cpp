// The shipped zoo's first-run guidance is wired to the zoo's own pieces: the aviary the first
// visitor is sent to, the zones that unlock the second aviary and the toilet room, a toilet room
// with a second toilet to show, the porter's paper shelf; and on a fresh store its first frame
// marks the square the keeper serves from and looks at the desk.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/SeparateTrigger.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/ui/CameraController.h"
#include "game/ui/TutorialArrow.h"
#include "game/zoo/Reception.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/Tutorial.h"
#include "game/zoo/ZooInfo.h"

namespace Game::testing {
namespace {

// Whether `object` is `unlocked` or lies below it.
bool UnlockedWith(const platform::SceneObject& object, const platform::SceneObject* unlocked)
{
    return unlocked && (&object == unlocked || object.IsDescendantOf(*unlocked));
}

TEST(ShippedTutorialTest, TheTutorial_IsWiredToTheZoosOwnPieces)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    const std::vector<Tutorial*> tutorials = AllInScene<Tutorial>(zoo.world, true);
    ASSERT_EQ(tutorials.size(), 1u);
    const Tutorial& tutorial = *tutorials.front();
    const std::vector<ZooInfo*> registries = AllInScene<ZooInfo>(zoo.world, true);
    ASSERT_EQ(registries.size(), 1u);
    const ZooInfo& info = *registries.front();
    ASSERT_GE(info._aviaries.size(), 2u);

    EXPECT_FALSE(tutorial._skipTutorial);
    EXPECT_EQ(tutorial._firstAviary.Get(), info._aviaries[0].Get()) << "the aviary the first visitor is offered";
    ASSERT_NE(tutorial._secondAviaryBZ.Get(), nullptr);
    EXPECT_TRUE(UnlockedWith(info._aviaries[1]->Owner(), tutorial._secondAviaryBZ->_unlockedObj.Get()));
    ASSERT_NE(tutorial._toiletRoom.Get(), nullptr);
    ASSERT_NE(tutorial._toiletBZ.Get(), nullptr);
    EXPECT_TRUE(UnlockedWith(tutorial._toiletRoom->Owner(), tutorial._toiletBZ->_unlockedObj.Get()));
    EXPECT_GE(tutorial._toiletRoom->Toilets().size(), 2u) << "the toilet stage shows the second toilet";
    EXPECT_EQ(tutorial._papperGiver.Get(), info.ToiletPapperGiver.Get());
    ASSERT_NE(tutorial._tutorialArrow.Get(), nullptr);
    const platform::SceneObject* bob = tutorial._tutorialArrow->_arrow.Get();
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(bob->IsDescendantOf(tutorial._tutorialArrow->Owner())) << "the arrow bobs its own model";
}

// The arrow is placed by the desk's own position, as the stage places it; the level puts that
// position where the arrow then stands right over the serving square.
TEST(ShippedTutorialTest, OnAFreshStore_TheFirstFrameMarksTheServingSquare_AndLooksAtTheDesk)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    const Tutorial& tutorial = *AllInScene<Tutorial>(zoo.world, true).front();
    const Reception& reception = *AllInScene<Reception>(zoo.world, true).front();
    const CameraController& camera = *AllInScene<CameraController>(zoo.world, true).front();
    const platform::SceneObject& arrow = tutorial._tutorialArrow->Owner();
    ASSERT_NE(reception.TriggerZone.Get(), nullptr);
    const glm::vec3 square = reception.TriggerZone->Owner().Position();

    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_NEAR(arrow.Position().x, square.x, 1e-4f);
    EXPECT_NEAR(arrow.Position().z, square.z, 1e-4f);
    EXPECT_NEAR(arrow.Position().y, 1.5f, 1e-4f);
    EXPECT_TRUE(camera.IsFocusing());
    EXPECT_FALSE(tutorial._secondAviaryBZ->Owner().ActiveSelf());
}

} // namespace
} // namespace Game::testing
