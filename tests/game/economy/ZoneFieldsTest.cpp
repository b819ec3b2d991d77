// The zones as a level file builds them: made by type name and configured from JSON values by
// their design's names, and read back by the inspector (the remaining cost, whether it is paid,
// a level counted from upgrades).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "core/Inspector.h"
#include "game/GameComponents.h"
#include "game/economy/HideByLevel.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/ZoneFixture.h"
#include "json/JsonValue.h"

namespace Game::testing {
namespace {

// Makes money zones and the components that watch them from JSON values, through the component
// registry, and checks them through the inspector. Load creates a component on a switched-off
// object and sets its fields in turn. A test then adds by hand the zoo's registry where a
// component uses it, switches the object on, and reads members back as text with Inspect. The
// objects that values refer to are created first, because the resolver looks their names up in the
// world.
class ZoneFieldsTest : public ZoneTest {
protected:
    ZoneFieldsTest()
    {
        // Finding one of the game's types is taken to mean that all of them are registered, so
        // registration is skipped.
        if (!world.ComponentTypes().Find("BuyingZone")) RegisterGameComponents(world.ComponentTypes());
    }

    // The component of `type` made on a new switched-off object and given `fields`, as the loader does.
    platform::Component& Load(const std::string& object, const std::string& type,
                              const std::vector<std::pair<std::string, platform::JsonValue>>& fields)
    {
        platform::SceneObject* owner = world.CreateObject(object);
        // Switched off before the component exists, so that its fields, and whatever a test sets
        // by hand, are in place before the object goes live.
        owner->SetActive(false);
        platform::Component& component = world.ComponentTypes().Create(*owner, type);
        for (const auto& [name, value] : fields) world.ComponentTypes().Get(type).SetField(component, name, value, resolver);
        return component;
    }
    // `component` may name a base type too: the first test asks a BuyingZone's object for members
    // of TackingMoneyZone and InteractableZone.
    std::string Inspect(const platform::SceneObject& object, const std::string& component, const std::string& member)
    {
        return platform::ReadMember(world.ComponentTypes(), object, component, member).Text();
    }

    // Can use the world here because the base fixture, which holds it, is constructed before this
    // member.
    platform::ReferenceResolver resolver = platform::ResolveInWorld(world);
};

TEST_F(ZoneFieldsTest, ABuyingZoneFromLevelValues_PaysAndReadsBackThroughTheInspector)
{
    // Centred on x 5 and 2 wide, so it spans x 4 to 6, which is where the player walks below.
    Volume<SeparateTrigger>("FenceVolume", {5.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
    world.CreateObject("Fence");
    platform::SceneObject* labelObject = world.CreateObject("FenceLabel");
    labelObject->AddComponent<TackingMoneyProgressView>()->_currentCostDisplay = labelObject->AddComponent<platform::Text>();

    auto& zone = static_cast<BuyingZone&>(Load("BuyingZone_1", "BuyingZone",
        {{"TriggerZone", "FenceVolume"}, {"_cashPrefab", "Bundle"}, {"DefaultCost", 6}, {"PrefsBaseTag", "Gate_"},
         {"_tackingMoneyProgressView", "FenceLabel"}, {"_unlockedObj", "Fence"}, {"_starsForPurchase", 2}}));
    // Set directly, not through a JSON value, and before the zone is switched on.
    zone._zooInfo = zoo;
    zone.Owner().SetActive(true);
    EXPECT_EQ(zone.PrefsBaseTag(), "Gate_");
    // Nothing is stored for this zone, so the remaining cost starts at DefaultCost.
    EXPECT_EQ(Inspect(zone.Owner(), "TackingMoneyZone", "CurrentCost"), "6");
    EXPECT_EQ(Inspect(zone.Owner(), "TackingMoneyZone", "AllMoneyTaken"), "false");
    EXPECT_EQ(Inspect(zone.Owner(), "BuyingZone", "_cashPrefab"), "Bundle");
    EXPECT_EQ(Inspect(zone.Owner(), "InteractableZone", "TriggerZone"), "FenceVolume");

    wallet->SetMoney(100);
    // Stops inside the volume with 100 in the wallet against a price of 6, so the zone can be paid
    // in full.
    WalkRightTo(4.5f);
    StopHere();
    Frames(60);
    EXPECT_EQ(Inspect(zone.Owner(), "BuyingZone", "CurrentCost"), "0");
    EXPECT_EQ(Inspect(zone.Owner(), "TackingMoneyZone", "AllMoneyTaken"), "true");
    EXPECT_EQ(zoo->Stars(), 2);

    const platform::FieldDescription* cost = world.ComponentTypes().Get("BuyingZone").FindMember("CurrentCost");
    ASSERT_NE(cost, nullptr);
    EXPECT_FALSE(cost->configuration) << "read-only: the store holds it";
}

TEST_F(ZoneFieldsTest, LevelByUpgradesAndTheWatchers_TakeTheirZoneListsByPath)
{
    // A stored remaining cost of 0 makes Upgrade_2 a zone paid in an earlier run, while Upgrade_1
    // still costs 50. That is why the level counted below is 1 of 2.
    StoreCost("Upgrade_2", 0);
    for (const char* name : {"Upgrade_1", "Upgrade_2"}) {
        platform::Component& zone = Load(name, "UpgradeZone", {{"DefaultCost", 50}});
        zone.Owner().SetActive(true);
    }
    platform::Component& level = Load("Level", "LevelByUpgrades", {{"_upgradesZones", platform::JsonArray{"Upgrade_1", "Upgrade_2"}}});
    level.Owner().SetActive(true);
    EXPECT_EQ(Inspect(level.Owner(), "LevelByUpgrades", "Level"), "1");
    EXPECT_EQ(Inspect(level.Owner(), "LevelByUpgrades", "_upgradesZones"), "[Upgrade_1, Upgrade_2]");

    // Lists only the paid zone, so the bench counts as purchased and stays switched on.
    platform::Component& hidden = Load("Bench", "HideByBuyingZone", {{"_tackingMoneyZones", platform::JsonArray{"Upgrade_2"}}});
    hidden.Owner().SetActive(true);
    EXPECT_EQ(Inspect(hidden.Owner(), "HideByBuyingZone", "_buyingZonesArePurchased"), "true");
    EXPECT_TRUE(hidden.Owner().ActiveSelf());

    // No stars are earned in this test, so level 2 is not reached and the object is off again
    // right after being switched on.
    platform::Component& gated = Load("Gated", "HideByLevel", {{"_levelForUnlock", 2}});
    static_cast<HideByLevel&>(gated)._zooInfo = zoo;
    gated.Owner().SetActive(true);
    EXPECT_EQ(Inspect(gated.Owner(), "HideByLevel", "_levelForUnlock"), "2");
    EXPECT_FALSE(gated.Owner().ActiveSelf());

    EXPECT_THROW(world.ComponentTypes().Get("UpgradeZone").SetField(level, "DefaultCost", "cheap", resolver), platform::FieldError);
}

} // namespace
} // namespace Game::testing
