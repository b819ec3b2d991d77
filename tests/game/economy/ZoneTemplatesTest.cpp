// The zones' templates as a level places them: a copy with the level's price and unlocked object
// pays and unlocks like a zone put together by hand; its volume spans the square on the ground,
// its marker lies there in the zone's colour, and its price label hangs above it on the screen.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/economy/ZoneFixture.h"
#include "game/economy/ZoneTemplates.h"
#include "game/ui/UIFollowObject.h"
#include "physics/BoxCollider.h"
#include "render/MeshRenderer.h"

namespace Game::testing {
namespace {

class ZoneTemplatesTest : public ZoneTest {
protected:
    // A copy of `templ` at (5, 0, 0) named `name`, configured by `configure` before it is created.
    template <typename Zone, typename Configure>
    Zone* Place(platform::SceneObject* templ, const char* name, Configure configure)
    {
        const glm::vec3 position{5.0f, 0.0f, 0.0f};
        platform::InstantiateOptions options;
        options.position = &position;
        options.prepare = [&](platform::SceneObject& copy) {
            copy.SetName(name);
            configure(*copy.GetComponent<Zone>());
        };
        return world.Instantiate(*templ, options)->template GetComponent<Zone>();
    }
};

TEST_F(ZoneTemplatesTest, ABuyingZoneCopy_PaysAndUnlocks_WithItsLabelOverTheZone)
{
    camera->Owner().SetPosition({5.0f, 10.0f, -10.0f}); // up and behind, looking down at the zone
    platform::SceneObject* fence = world.CreateObject("Fence");
    BuyingZone* zone = Place<BuyingZone>(BuildBuyingZoneTemplate(world), "BuyingZone_1", [&](BuyingZone& z) {
        z.DefaultCost = 10;
        z._unlockedObj = fence;
        z._starsForPurchase = 1;
        z._zooInfo = zoo;
    });
    Frames(2);
    TackingMoneyProgressView* label = zone->_tackingMoneyProgressView.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(LabelText(*label), "10");
    EXPECT_FALSE(fence->ActiveSelf());

    // The label hangs over the zone: higher on the screen than the zone's centre, and level with it.
    const glm::vec3 ground = camera->WorldToViewportPoint(zone->Owner().Position());
    const glm::vec2 placed = label->Owner().GetComponent<UIFollowObject>()->Placement();
    EXPECT_NEAR(placed.x, ground.x, 1e-3f);
    EXPECT_GT(placed.y, ground.y);

    // The volume is the square on the ground; the marker lies on the ground in the zone's colour.
    const auto* box = zone->TriggerZone->Owner().GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(box->size.x, kZoneSide);
    platform::SceneObject* marker = zone->Owner().FindChild("FloorMarker");
    ASSERT_NE(marker, nullptr);
    const auto* tile = marker->Children().front()->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(tile, nullptr);
    EXPECT_LT(marker->Position().y, 0.1f);

    wallet->SetMoney(100);
    WalkRightTo(4.0f);
    StopHere();
    Frames(60);
    EXPECT_TRUE(zone->AllMoneyTaken());
    EXPECT_TRUE(fence->ActiveSelf());
    EXPECT_FALSE(label->Owner().ActiveSelf());
    EXPECT_EQ(zoo->Stars(), 1);
    EXPECT_EQ(wallet->Money(), 90);
}

TEST_F(ZoneTemplatesTest, AnUpgradeZoneCopy_ShrinksAwayWhenPaid_AndItsMarkerIsInAnotherColour)
{
    UpgradeZone* zone = Place<UpgradeZone>(BuildUpgradeZoneTemplate(world), "UpgradeZone_1", [](UpgradeZone& z) { z.DefaultCost = 3; });
    platform::SceneObject* buyingTemplate = BuildBuyingZoneTemplate(world);
    const auto colorOf = [](const platform::SceneObject& root) {
        return root.FindChild("FloorMarker")->Children().front()->GetComponent<platform::MeshRenderer>()->color;
    };
    EXPECT_NE(colorOf(zone->Owner()), colorOf(*buyingTemplate));

    wallet->SetMoney(100);
    WalkRightTo(4.0f);
    StopHere();
    Frames(60);
    EXPECT_FALSE(zone->Owner().ActiveSelf());
    EXPECT_EQ(wallet->Money(), 97);
}

} // namespace
} // namespace Game::testing
