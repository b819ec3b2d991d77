// The shipped zoo's celebration: the banner shows once, as the last of its zones is paid, and
// not before; the zoo plays on; a later start does not show it again, and clearing the progress
// forgets it was shown. The zones are paid here as a purchase completes (stored, then the
// paid-in-full event).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/level/ShippedLevelFixture.h"
#include "game/progress/ProgressReset.h"
#include "game/ui/ZooCompleteBanner.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/Customer.h"
#include "input/Input.h"
#include "ui/RectTransform.h"
#include "prefs/PrefsStore.h"

namespace Game::testing {
namespace {

// Null both when no object sits at this path and when that object carries no ZooCompleteBanner.
// The tests that load the scene twice call this again after the second load instead of keeping the
// earlier pointer.
ZooCompleteBanner* Banner(const platform::World& world)
{
    const platform::SceneObject* banner = world.Find("GameplayUI/GameplayPage/CompleteBanner");
    return banner ? banner->GetComponent<ZooCompleteBanner>() : nullptr;
}

// Returns -1 when the banner has no group, a value neither 0 nor 1, so a missing group fails the
// checks instead of passing for a hidden banner.
float Alpha(const ZooCompleteBanner& banner)
{
    return banner._group.Get() ? banner._group.Get()->alpha : -1.0f;
}

// The order matters: the zone is stored as bought before the event is raised, so whoever listens
// already finds it paid.
void Pay(TackingMoneyZone& zone)
{
    zone.Buy();
    zone.OnMoneyTaken.Raise();
}

void Play(platform::Engine& engine, float seconds)
{
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) engine.Frame();
}

constexpr const char* kUpgradePage = "GameplayUI/AviaryUpgradePage";

// A page that is switched off, lies under a switched-off parent or doesn't exist counts as not
// asking.
bool Asked(const platform::World& world)
{
    const platform::SceneObject* page = world.Find(kUpgradePage);
    return page && page->ActiveInHierarchy();
}

// A failed assertion here returns only from Tap; the calling test records the failure and carries
// on. The half second played afterwards gives the interface frames in which to act on the press.
void Tap(platform::Engine& engine, const std::string& path)
{
    const platform::SceneObject* object = engine.GetWorld().Find(path);
    ASSERT_NE(object, nullptr) << path;
    engine.GetInput().PressPointer(object->GetComponent<platform::RectTransform>()->ScreenCenter());
    engine.GetInput().ReleasePointer();
    Play(engine, 0.5f);
}

// An aviary's upgrade asks which animal comes: the first card is taken, as a player would.
void AnswerTheUpgradePage(platform::Engine& engine)
{
    // Payments that open no page end here, so a test may call this after each one.
    if (!Asked(engine.GetWorld())) return;
    Tap(engine, std::string(kUpgradePage) + "/UpgradeButton_1");
    Tap(engine, std::string(kUpgradePage) + "/UpgradeButton_1/Choose");
    Play(engine, 1.0f);
    ASSERT_FALSE(Asked(engine.GetWorld()));
}

TEST(ShippedZooCompleteTest, TheLastZonePaid_ShowsTheBannerOnce_AndTheZooPlaysOn)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    Play(zoo.engine, 1.0f);
    ZooCompleteBanner* banner = Banner(zoo.world);
    ASSERT_NE(banner, nullptr);
    const std::vector<TackingMoneyZone*> zones = AllInScene<TackingMoneyZone>(zoo.world, true);
    ASSERT_GE(zones.size(), 2u);

    // Stops one short, leaving zones.back() unpaid: of three zones, 0 and 1 are paid here.
    for (size_t i = 0; i + 1 < zones.size(); ++i) {
        Pay(*zones[i]);
        Play(zoo.engine, 0.2f);
        AnswerTheUpgradePage(zoo.engine);
    }
    EXPECT_EQ(banner->TimesShown(), 0) << "shown with " << zones.back()->Owner().Path() << " still for sale";
    EXPECT_EQ(Alpha(*banner), 0.0f);
    // Checks that the key is absent, which a stored 0 would not satisfy.
    EXPECT_FALSE(zoo.engine.Prefs().HasKey(kZooCompleteKey));

    Pay(*zones.back());
    Play(zoo.engine, 1.0f);
    EXPECT_EQ(banner->TimesShown(), 1);
    EXPECT_TRUE(banner->Showing());
    EXPECT_FLOAT_EQ(Alpha(*banner), 1.0f);
    EXPECT_EQ(zoo.engine.Prefs().GetInt(kZooCompleteKey), 1);

    // The second already played since the payment comes on top of the hold and both fades, leaving
    // that much to spare.
    Play(zoo.engine, ZooCompleteBanner::kHoldSeconds + 2.0f * ZooCompleteBanner::kFadeSeconds);
    EXPECT_FALSE(banner->Showing());
    EXPECT_EQ(Alpha(*banner), 0.0f);

    // Paid again (a zone's event raised twice): still once. And the visitors keep coming.
    Pay(*zones.back());
    Play(zoo.engine, 20.0f);
    EXPECT_EQ(banner->TimesShown(), 1);
    EXPECT_FALSE(AllInScene<Customer>(zoo.world, false).empty());
}

TEST(ShippedZooCompleteTest, ALaterStart_ShowsNothing_UntilTheProgressIsCleared)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    Play(zoo.engine, 0.5f);
    for (TackingMoneyZone* zone : AllInScene<TackingMoneyZone>(zoo.world, true)) {
        Pay(*zone);
        Play(zoo.engine, 0.2f);
        AnswerTheUpgradePage(zoo.engine);
    }
    ASSERT_EQ(Banner(zoo.world)->TimesShown(), 1);

    // The engine and its Prefs outlive the reload, so the stored key carries over while the new
    // scene's banner counts from 0.
    ASSERT_TRUE(zoo.Load());
    Play(zoo.engine, 2.0f);
    EXPECT_EQ(Banner(zoo.world)->TimesShown(), 0);
    EXPECT_EQ(Alpha(*Banner(zoo.world)), 0.0f);

    ClearProgress(zoo.engine.Prefs());
    EXPECT_FALSE(zoo.engine.Prefs().HasKey(kZooCompleteKey));
}

TEST(ShippedZooCompleteTest, LastAnAviarysUpgrade_TheBannerWaitsForTheGameplayPage)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    Play(zoo.engine, 0.5f);
    TackingMoneyZone* aviary = nullptr;
    for (TackingMoneyZone* zone : AllInScene<TackingMoneyZone>(zoo.world, true)) {
        if (zone->Owner().Path() == "Level/Zones/Aviary1Upgrades/UpgradeZone_2") {
            aviary = zone;
            continue;
        }
        Pay(*zone);
        Play(zoo.engine, 0.2f);
    }
    // Were no zone at that path, the loop would have paid them all and left nothing to pay last.
    ASSERT_NE(aviary, nullptr);
    Pay(*aviary);
    Play(zoo.engine, 1.0f);
    ASSERT_TRUE(Asked(zoo.world));
    EXPECT_EQ(Banner(zoo.world)->TimesShown(), 0) << "shown behind the upgrade page";
    // The key is stored on completion, even while the banner is still held back.
    EXPECT_EQ(zoo.engine.Prefs().GetInt(kZooCompleteKey), 1);

    AnswerTheUpgradePage(zoo.engine);
    EXPECT_EQ(Banner(zoo.world)->TimesShown(), 1);
}

TEST(ShippedZooCompleteTest, AZooCompleteBeforeTheBanner_IsStoredAsShownWithoutAShow)
{
    ShippedLevel zoo;
    ASSERT_TRUE(zoo.Load());
    // Only Buy is called, without raising OnMoneyTaken, so the completed zoo is first met by the
    // load below.
    for (TackingMoneyZone* zone : AllInScene<TackingMoneyZone>(zoo.world, true)) zone->Buy();
    // A whole game chose each raised aviary's animal; an unchosen one would ask again on the start.
    for (Aviary* aviary : AllInScene<Aviary>(zoo.world, true)) {
        zoo.engine.Prefs().SetInt(aviary->Owner().Name() + Aviary::kChosenLevelSuffix, aviary->Level());
    }
    ASSERT_TRUE(zoo.Load());
    Play(zoo.engine, 2.0f);
    // An open page would hold the banner back, and a count of 0 would then prove nothing.
    ASSERT_FALSE(Asked(zoo.world));
    EXPECT_EQ(Banner(zoo.world)->TimesShown(), 0);
    EXPECT_EQ(zoo.engine.Prefs().GetInt(kZooCompleteKey), 1);
}

} // namespace
} // namespace Game::testing
