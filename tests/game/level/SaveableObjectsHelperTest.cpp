// Save keys are the objects' names: the helper gives them per prefix in hierarchy order and finds
// names that two objects share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/level/SaveableFixtures.h"
#include "game/level/SaveableObjectsHelper.h"
#include "log/Log.h"
#include "time/Time.h"

namespace Game::testing {
namespace {

using platform::SceneObject;

// Builds small object trees below one Level object that carries the helper, calls the helper, and
// reads the outcome from the objects' keys or from the log. BuyingZone and Toilet take their key
// from the object's name, so adding an object under a chosen name sets its key, and renaming
// changes both. The check's findings are read only as Info lines from the capturing sink, which is
// attached before the world gets its first object.
class SaveableObjectsHelperTest : public ::testing::Test {
protected:
    SaveableObjectsHelperTest()
    {
        log.AddSink(&captured);
        level = world.CreateObject("Level");
        helper = level->AddComponent<SaveableObjectsHelper>();
    }

    // A null parent puts the object at the top of the world, outside the helper's reach.
    template <typename T>
    T* Add(const std::string& name, SceneObject* parent)
    {
        return world.CreateObject(name, parent)->AddComponent<T>();
    }

    // Entries of other levels are skipped, so the exact comparisons below cover the Info lines
    // alone.
    std::vector<std::string> Infos() const
    {
        std::vector<std::string> lines;
        for (const platform::LogEntry& entry : captured.Entries()) {
            if (entry.level == platform::LogLevel::Info) lines.push_back(entry.text);
        }
        return lines;
    }

    platform::Time time;
    platform::Log log;
    platform::CapturingSink captured;
    // The world is built from time and log, and members are constructed in the order they are
    // declared, so it has to stay below both.
    platform::World world{time, log};
    SceneObject* level = nullptr;
    SaveableObjectsHelper* helper = nullptr;
};

TEST_F(SaveableObjectsHelperTest, Rename_ThreeBuyingZonesAndTwoToilets_NumberedPerPrefixInHierarchyOrder)
{
    // Interleaved and nested, one zone deep below a switched-off object, names all wrong.
    SceneObject* zones = world.CreateObject("Zones", level);
    // The starting names clash with the final ones on purpose: toiletA begins as BuyingZone_3, the
    // name zoneC ends up with, and toiletB begins as Toilet_1, which goes to toiletA.
    auto* zoneA = Add<BuyingZone>("Zone", zones);
    auto* toiletA = Add<Toilet>("BuyingZone_3", zones);
    SceneObject* closed = world.CreateObject("Closed", zones);
    closed->SetActive(false);
    auto* zoneB = Add<BuyingZone>("Zone", closed);
    auto* toiletB = Add<Toilet>("Toilet_1", level);
    auto* zoneC = Add<BuyingZone>("BuyingZone_1", level);

    helper->RenameAllSaveableObjects();

    EXPECT_EQ(zoneA->GetSaveKey(), "BuyingZone_1");
    EXPECT_EQ(zoneB->GetSaveKey(), "BuyingZone_2");
    EXPECT_EQ(zoneC->GetSaveKey(), "BuyingZone_3");
    EXPECT_EQ(toiletA->GetSaveKey(), "Toilet_1");
    EXPECT_EQ(toiletB->GetSaveKey(), "Toilet_2");
    // The lookup by path shows that the object itself was renamed, not just the key it reports.
    EXPECT_EQ(world.Find("Level/Zones/Closed/BuyingZone_2"), &zoneB->Owner()) << "the switched-off one is renamed too";
}

TEST_F(SaveableObjectsHelperTest, Rename_APrefixSetOnTheObject_CountsApartFromTheDefault)
{
    auto* zone = Add<BuyingZone>("a", level);
    auto* upgrade = Add<BuyingZone>("b", level);
    // The prefix is changed after the component was added, so it must be read when renaming. The
    // object stands between the other two, yet the third still gets number 2, because each prefix
    // has its own count.
    upgrade->_prefsBaseTag = "UpgradeZone_";
    auto* second = Add<BuyingZone>("c", level);

    helper->RenameAllSaveableObjects();

    EXPECT_EQ(zone->GetSaveKey(), "BuyingZone_1");
    EXPECT_EQ(upgrade->GetSaveKey(), "UpgradeZone_1");
    EXPECT_EQ(second->GetSaveKey(), "BuyingZone_2");
}

TEST_F(SaveableObjectsHelperTest, Rename_ObjectsOutsideTheHelpersObject_AreLeftAlone)
{
    auto* outside = Add<Toilet>("Spare", nullptr);
    auto* inside = Add<Toilet>("x", level);
    helper->RenameAllSaveableObjects();
    EXPECT_EQ(outside->GetSaveKey(), "Spare");
    EXPECT_EQ(inside->GetSaveKey(), "Toilet_1");
}

TEST_F(SaveableObjectsHelperTest, Check_TwoObjectsShareAKey_TwoLinesEachWithCountTwo)
{
    Add<BuyingZone>("BuyingZone_1", level);
    Add<BuyingZone>("BuyingZone_2", level);
    // A toilet bearing a zone's name, one level deeper: keys are compared as plain text, whatever
    // the component or the parent.
    Add<Toilet>("BuyingZone_1", world.CreateObject("Deep", level));

    helper->CheckForSameNames();

    EXPECT_EQ(Infos(), (std::vector<std::string>{"Has identity key : BuyingZone_1, count : 2",
                                                 "Has identity key : BuyingZone_1, count : 2"}));
}

TEST_F(SaveableObjectsHelperTest, Check_AKeyBorneThreeTimes_ThreeLinesWithCountThree)
{
    for (int i = 0; i < 3; ++i) Add<Toilet>("Toilet_1", level);
    Add<Toilet>("Toilet_2", level);
    helper->CheckForSameNames();
    // Three equal lines, one for each bearer; Toilet_2 is unique and adds none.
    EXPECT_EQ(Infos(), std::vector<std::string>(3, "Has identity key : Toilet_1, count : 3"));
}

TEST_F(SaveableObjectsHelperTest, Check_NoSharedKeys_SaysSoOnce)
{
    Add<BuyingZone>("BuyingZone_1", level);
    Add<BuyingZone>("BuyingZone_2", level);
    Add<Toilet>("Toilet_1", level);
    // Names shared by objects that aren't saveable don't count.
    world.CreateObject("Toilet_1", level);

    helper->CheckForSameNames();

    EXPECT_EQ(Infos(), (std::vector<std::string>{"No objects with the same names were found"}));
}

TEST_F(SaveableObjectsHelperTest, Check_AfterRename_FindsNoSharedKeys)
{
    // Left as they are, these three would give three lines with count 3; renaming makes them
    // BuyingZone_1 to BuyingZone_3.
    for (int i = 0; i < 3; ++i) Add<BuyingZone>("Zone", level);
    helper->RenameAllSaveableObjects();
    helper->CheckForSameNames();
    EXPECT_EQ(Infos(), (std::vector<std::string>{"No objects with the same names were found"}));
}

} // namespace
} // namespace Game::testing
