// The level author's commands on files: `check` prints the same-name check's lines and fails
// when a name is shared; `rename` rewrites the file with the new names in hierarchy order, and
// leaves everything else as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelDocument.h"
#include "game/level/LevelFixtures.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelText.h"
#include "game/level/LevelTools.h"
#include "json/JsonUtility.h"

namespace Game::testing {
namespace {

// Runs the level commands in-process on a temporary file and checks their exit code, both output
// streams and the file afterwards. Each test writes a level built from the fixtures' text helpers,
// calls Run, and reads the file back through Read. The exit codes seen here are 0 for success, 1
// when check finds a shared name, and 2 for a file that is refused. A refused file must keep its
// exact text and print nothing as a result.
struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Owns one temporary file per test. GoogleTest builds a new fixture object for each test, so no
// test sees what an earlier one wrote.
class LevelToolsTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    LevelToolsTest() : _file(std::filesystem::temp_directory_path() / ("level-tools-" + std::to_string(::getpid()) + ".json")) {}
    ~LevelToolsTest() override { std::filesystem::remove(_file); }

    // The stream is a temporary that closes at the end of the statement, so the full text is on
    // disk before a command opens the file. Truncating matters where a test writes several cases
    // in turn: a shorter text would otherwise keep the tail of a longer one.
    void Write(const std::string& text) { std::ofstream(_file, std::ios::trunc) << text; }
    std::string Read() const
    {
        std::stringstream text;
        text << std::ifstream(_file).rdbuf();
        return text.str();
    }
    // Passes the command name and the file path as the arguments, and string streams in place of
    // the console, so that results and errors can be compared apart.
    CommandResult Run(const std::string& command)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunLevelCommand({command, _file.string()}, FixtureCatalogue(), out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path _file;
};

// Each of these is a piece of an object's text that brings its own leading comma, which is why it
// can be put straight after a field such as "active": false, and why another field can be added
// behind it.
const std::string kHelper = Components(R"({"type": "SaveableObjectsHelper"})");
const std::string kZone = Components(R"({"type": "BuyingZone"})");
const std::string kToilet = Components(R"({"type": "Toilet"})");

TEST_F(LevelToolsTest, Check_TwoSharingAKey_PrintsTwoLinesWithCountTwoAndFails)
{
    // The two zones have different parents and so different paths, yet they collide, because the
    // key is the bare name. There is one line for each bearer, not one for each key, hence the
    // same line twice.
    Write(Level({Object("Level", "", kHelper), Object("BuyingZone_1", "Level", kZone), Object("Toilet_1", "Level", kToilet),
                 Object("Rooms", "Level"), Object("BuyingZone_1", "Level/Rooms", kZone)}));
    const CommandResult result = Run("check");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Has identity key : BuyingZone_1, count : 2\nHas identity key : BuyingZone_1, count : 2\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(LevelToolsTest, Check_NoSharedKey_SaysSoOnceAndPasses)
{
    // A shared name on objects that persist nothing is no fault.
    Write(Level({Object("Level", "", kHelper), Object("BuyingZone_1", "Level", kZone), Object("BuyingZone_2", "Level", kZone),
                 Object("Toilet_1", "Level", kToilet), Object("Lamp", "Level"), Object("Lamp", "Level")}));
    const CommandResult result = Run("check");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "No objects with the same names were found\n");
}

TEST_F(LevelToolsTest, Rename_ThreeBuyingZonesAndTwoToilets_RewritesTheFileInHierarchyOrder)
{
    // Written out by hand to carry "active": false: a switched-off zone must still get its number.
    const std::string inactiveZone = "{\"name\": \"Zone\", \"parent\": \"Level/Rooms\", \"position\": [0, 0, 0], "
                                     "\"rotation\": [0, 0, 0], \"active\": false" + kZone + "}";
    // Putting the text through the layout first means the file already looks the way rename writes
    // it, so the run can change only names and paths.
    Write(WriteLevelText(*platform::JsonUtility::Parse(
        Level({Object("Level", "", kHelper), Object("Zone", "Level", kZone), Object("Trigger", "Level/Zone"), Object("Rooms", "Level"),
               Object("Toilet_2", "Level/Rooms", kToilet), inactiveZone, Object("BuyingZone_1", "Level", kZone),
               Object("T", "Level", kToilet)}))));
    const std::string before = Read();
    // These bits are 0640, which differs from the 0644 a new file commonly gets, so a replacement
    // that lost the old permissions would show.
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    std::filesystem::permissions(_file, permissions);

    const CommandResult result = Run("rename");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(std::filesystem::status(_file).permissions(), permissions) << "the new file keeps the old one's";
    EXPECT_FALSE(std::filesystem::exists(_file.string() + ".tmp"));
    // The left side is the old path, and each prefix counts on its own. The order is depth first,
    // so the zone under Rooms gets number 2 before the later child of Level gets 3. Old and new
    // names overlap: Level/Zone takes BuyingZone_1 while another object still bears it, and that
    // one moves on to BuyingZone_3.
    EXPECT_EQ(result.out, "Level/Zone -> BuyingZone_1\n"
                          "Level/Rooms/Toilet_2 -> Toilet_1\n"
                          "Level/Rooms/Zone -> BuyingZone_2\n"
                          "Level/BuyingZone_1 -> BuyingZone_3\n"
                          "Level/T -> Toilet_2\n"
                          "5 objects renamed\n");

    // Only the names and the paths through them changed, and the file keeps its layout.
    const std::vector<std::string> names{"Level",    "BuyingZone_1", "Trigger",      "Rooms",
                                         "Toilet_1", "BuyingZone_2", "BuyingZone_3", "Toilet_2"};
    platform::JsonValue expected = *platform::JsonUtility::Parse(before);
    // The tree keeps its fields in order as pairs, and this takes the second pair to be "objects",
    // so it depends on the order in which the fixture writes them.
    platform::JsonArray& objects = expected.AsObject()[1].second.AsArray();
    for (size_t i = 0; i < names.size(); ++i) objects[i].Set("name", platform::JsonValue(names[i]));
    // Trigger is the only object whose parent path runs through a renamed one; Level and Rooms
    // keep their names.
    objects[2].Set("parent", platform::JsonValue("Level/BuyingZone_1")); // the child follows its parent
    EXPECT_EQ(Read(), WriteLevelText(expected));

    const CommandResult check = Run("check");
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "No objects with the same names were found\n");
}

TEST_F(LevelToolsTest, ARenameTheFileCantHold_IsRefusedAndTheFileKept)
{
    // Both levels load without fault and are refused only because the new names couldn't be stored
    // or would break a reference. The lamp isn't saveable, so it keeps its name and can't make way
    // for the zone.
    const struct {
        const char* kind;
        std::string text;
        std::string error;
    } cases[] = {
        // The zone would take the name of the lamp beside it, which the watcher refers to.
        {"a reference made ambiguous",
         Level({Object("Level", "", kHelper), Object("Zone", "Level", kZone), Object("BuyingZone_1", "Level"),
                Object("W", "Level", Components(R"({"type": "ZoneWatcher", "fields": {"_points": ["Level/BuyingZone_1"]}})"))}),
         ": Level/W: ZoneWatcher._points: after renaming, the path 'Level/BuyingZone_1' would name 2 objects\n"},
        // The file lists the copy, not the zone inside it, so the zone's new name has nowhere to go.
        {"a saveable inside a template copy", Level({Object("Level", "", kHelper + R"(, "look": {"template": "ZoneKit"})")}),
         ": Level/Zone: a saveable object inside a template copy or a look, whose name the level can't store\n"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        const CommandResult result = Run("rename");
        EXPECT_EQ(result.exitCode, 2) << c.kind;
        // The whole error is compared here, down to the line end, so each row's text has to finish
        // with a newline.
        EXPECT_EQ(result.err, "zoo: " + _file.string() + c.error) << c.kind;
        EXPECT_EQ(result.out, "") << c.kind;
        EXPECT_EQ(Read(), c.text) << c.kind;
    }
}

// Both commands must refuse the same files with the same message, whether the fault is in the
// JSON, in a component's fields, in a reference or in the missing helper.
TEST_F(LevelToolsTest, EachBadFile_ExitsTwoWithItsOneErrorAndTheFileLeftAsItWas)
{
    const struct {
        const char* kind;
        std::string text;
        std::string error;
    } cases[] = {
        {"not JSON", "{\"objects\": [", "zoo: " + _file.string() + ": syntax error"},
        {"unknown component", Level({Object("Level", "", Components(R"({"type": "Nope"})"))}),
         "zoo: " + _file.string() + ": Level: components[0].type: unknown component 'Nope'"},
        {"unknown field", Level({Object("Level", "", Components(R"({"type": "ZoneWatcher", "fields": {"_nope": 1}})"))}),
         "zoo: " + _file.string() + ": Level: components[0]._nope: no such field on ZoneWatcher"},
        {"wrong kind", Level({Object("Level", "", Components(R"({"type": "ZoneWatcher", "fields": {"_speed": "fast"}})"))}),
         "zoo: " + _file.string() + ": Level: components[0]._speed: expected number, found string"},
        {"unmatched reference", Level({Object("Level", "", Components(R"({"type": "ZoneWatcher", "fields": {"_zone": "Level/Z"}})"))}),
         "zoo: " + _file.string() + ": Level: components[0]._zone: "},
        {"ambiguous path", Level({Object("Z", "", kZone), Object("Z", "", kZone),
                                  Object("W", "", Components(R"({"type": "ZoneWatcher", "fields": {"_zone": "Z"}})"))}),
         "zoo: " + _file.string() + ": W: components[0]._zone: the path 'Z' names 2 objects"},
        {"no helper", Level({Object("Level", "", kZone)}), "zoo: " + _file.string() + ": the level has no SaveableObjectsHelper"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"check", "rename"}) {
            // The file is written anew for each command, so that rename starts from the same text
            // even if check had altered it.
            Write(c.text);
            const CommandResult result = Run(command);
            EXPECT_EQ(result.exitCode, 2) << c.kind << ", " << command;
            EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << c.kind << ", " << command << ": " << result.err;
            // The row gives only the start of the message, so counting the line ends is what shows
            // that no second error follows.
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.kind << ": one line";
            EXPECT_EQ(Read(), c.text) << c.kind << ", " << command;
        }
    }
}

// A pile model: a Cash at `height` on the desk, switched on or off.
std::string CashModel(const std::string& name, float height, bool active = true)
{
    // The height is the middle number of the position. std::to_string writes a float with six
    // decimals, so 0.15 becomes 0.150000, which is still a valid JSON number.
    return "{\"name\": \"" + name + "\", \"parent\": \"Level/Desk\", \"position\": [0, " + std::to_string(height) +
           ", 0], \"rotation\": [0, 0, 0], \"active\": " + (active ? "true" : "false") + Components(R"({"type": "Cash"})") + "}";
}

TEST_F(LevelToolsTest, SetupCash_ListsTheSwitchedOnModelsLowestFirst_TurnsThemALittle_AndSwitchesThemOff)
{
    // The heights are out of order in the file, 0.3, 0 and 0.15, so listing in file order would
    // fail. Spare at 0.05 would come second by height, and is left out because it is switched off.
    // Sign has no Cash and isn't counted either.
    Write(Level({Object("Level", "", kHelper),
                 Object("Desk", "Level", Components(R"({"type": "MoneyKeeper", "fields": {"moneyCountForMaxVisualFill": 300}})")),
                 CashModel("Top", 0.3f), CashModel("Bottom", 0.0f), CashModel("Spare", 0.05f, false), CashModel("Middle", 0.15f),
                 Object("Sign", "Level/Desk")}));
    const CommandResult result = Run("setup-cash");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Level/Desk: 3 cash models\n1 cash piles set up\n");

    const platform::JsonValue file = *platform::JsonUtility::Parse(Read());
    const platform::JsonArray& objects = file.Find("objects")->AsArray();
    const platform::JsonValue& keeper = objects[1].Find("components")->AsArray()[0];
    EXPECT_EQ(keeper.Find("fields")->Find("moneyCountForMaxVisualFill")->AsInteger(), 300) << "the rest kept";
    std::vector<std::string> listed;
    for (const platform::JsonValue& path : keeper.Find("fields")->Find("cashModels")->AsArray()) listed.push_back(path.AsString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Level/Desk/Bottom", "Level/Desk/Middle", "Level/Desk/Top"}));
    // These are the places of Top, Bottom and Middle in the file's object list; 4 is Spare,
    // checked on its own below.
    for (size_t i : {2u, 3u, 5u}) {
        const platform::JsonValue& model = objects[i];
        const std::string name = model.Find("name")->AsString();
        EXPECT_FALSE(model.Find("active")->AsBool()) << name << ": a pile shows its models as money comes";
        const platform::JsonArray& rotation = model.Find("rotation")->AsArray();
        EXPECT_EQ(rotation[0].AsInteger(), 0) << name;
        EXPECT_EQ(rotation[2].AsInteger(), 0) << name;
        // The turn is a whole number from -10 to 9 about the vertical axis. The test gives only
        // its bounds, and 0 is allowed, so it can't demand that a model has visibly turned.
        EXPECT_GE(rotation[1].AsInteger(), -10) << name;
        EXPECT_LE(rotation[1].AsInteger(), 9) << name;
    }
    EXPECT_EQ(objects[4].Find("rotation")->AsArray()[1].AsInteger(), 0) << "the switched-off model is no part of it";

    // Run again on the finished pile: nothing is switched on any more, and nothing changes.
    const std::string finished = Read();
    // The first run switched off the models it listed, so a second run that simply collected
    // switched-on models would empty the list. The desk is left alone instead, though the closing
    // line still counts it.
    const CommandResult again = Run("setup-cash");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "Level/Desk: no switched-on cash models, left as it is\n1 cash piles set up\n");
    EXPECT_EQ(Read(), finished);

    // The level reads back with the pile's models listed.
    LevelLoad load = LoadLevel(_file.string(), Read(), FixtureCatalogue());
    ASSERT_TRUE(load.level) << load.error;
}

// The model comes from the CashKit look and has no entry of its own in the file, so there is
// nowhere to store its turn or its switched-off state.
TEST_F(LevelToolsTest, SetupCash_OnAModelInsideALook_IsRefusedAndTheFileKept)
{
    const std::string text = Level({Object("Level", "", kHelper), Object("Desk", "Level", Components(R"({"type": "MoneyKeeper"})")),
                                    Object("Stack", "Level/Desk", R"(, "look": {"template": "CashKit"})")});
    Write(text);
    const CommandResult result = Run("setup-cash");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("a cash model inside a template copy or a look"), std::string::npos) << result.err;
    EXPECT_EQ(Read(), text);
}

// An object switched off, with the given components.
std::string SwitchedOff(const std::string& name, const std::string& parent, const std::string& components)
{
    return "{\"name\": \"" + name + "\", \"parent\": \"" + parent +
           "\", \"position\": [0, 0, 0], \"rotation\": [0, 0, 0], \"active\": false" + components + "}";
}

// Keeps the list's order, so comparing the result checks the order of the rooms as well as which
// ones are there.
std::vector<std::string> PathsIn(const platform::JsonValue& list)
{
    std::vector<std::string> paths;
    for (const platform::JsonValue& path : list.AsArray()) paths.push_back(path.AsString());
    return paths;
}

TEST_F(LevelToolsTest, FillRooms_ListsTheRoomsBelowTheRegistryInHierarchyOrder_SwitchedOffIncluded)
{
    const std::string aviary = Components(R"({"type": "Aviary"})");
    // The registry starts with a stale list naming the aviary outside it, which must go.
    const std::string registry = Components(R"({"type": "ZooInfo", "fields": {"ExitPoint": "Level/Exit", )"
                                            R"("_aviaries": ["Level/Outside"]}})");
    // Birds sits one level deeper than Closed yet is listed first, because Wing comes before
    // Closed under Zoo. Outside is an aviary too, but it is a sibling of the registry's object and
    // not below it, so the count is 2 and not 3.
    const std::string text =
        Level({Object("Level", "", kHelper), Object("Exit", "Level"), Object("Zoo", "Level", registry), Object("Wing", "Level/Zoo"),
               Object("Birds", "Level/Zoo/Wing", aviary), SwitchedOff("Closed", "Level/Zoo", aviary),
               Object("Toilets", "Level/Zoo", Components(R"({"type": "ToiletRoom"})")), Object("Outside", "Level", aviary)});
    Write(text);
    const CommandResult result = Run("fill-rooms");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Level/Zoo: 2 aviaries, 1 toilet rooms\n1 registries filled\n");

    const platform::JsonValue file = *platform::JsonUtility::Parse(Read());
    const platform::JsonValue& fields = *file.Find("objects")->AsArray()[2].Find("components")->AsArray()[0].Find("fields");
    EXPECT_EQ(PathsIn(*fields.Find("_aviaries")), (std::vector<std::string>{"Level/Zoo/Wing/Birds", "Level/Zoo/Closed"}));
    EXPECT_EQ(PathsIn(*fields.Find("ToiletRooms")), (std::vector<std::string>{"Level/Zoo/Toilets"}));

    // Everything but the two lists is as it was.
    platform::JsonValue expected = *platform::JsonUtility::Parse(text);
    // This has to be a reference into expected itself, since the two Set calls must change the
    // tree that is compared below.
    platform::JsonValue& expectedFields =
        *Member(Member(Member(expected, "objects")->AsArray()[2], "components")->AsArray()[0], "fields");
    expectedFields.Set("_aviaries", *fields.Find("_aviaries"));
    expectedFields.Set("ToiletRooms", *fields.Find("ToiletRooms"));
    // Trees are compared and not text, because the level was written here without being put into
    // the layout first.
    EXPECT_TRUE(file == expected) << Read();

    // Run again: the lists are already right, and the file stays byte for byte.
    const std::string filled = Read();
    const CommandResult again = Run("fill-rooms");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "Level/Zoo: rooms already listed, left as it is\n1 registries filled\n");
    EXPECT_EQ(Read(), filled);

    // The filled level reads back, the switched-off aviary kept in the list.
    LevelLoad load = LoadLevel(_file.string(), Read(), FixtureCatalogue());
    ASSERT_TRUE(load.level) << load.error;
}

TEST_F(LevelToolsTest, FillRooms_OnABadFile_ExitsTwoAndKeepsTheFile)
{
    const std::string registry = Components(R"({"type": "ZooInfo"})");
    // Broken JSON, an unknown component, and a list entry that matches no object. The last is
    // refused even though the command would replace that list: a stale entry may name an existing
    // object outside the registry, as in the test above, but not one that doesn't exist.
    const std::vector<std::string> bad = {
        "{\"objects\": [",
        Level({Object("Level", "", registry), Object("Birds", "Level", Components(R"({"type": "NoSuchRoom"})"))}),
        Level({Object("Level", "", Components(R"({"type": "ZooInfo", "fields": {"_aviaries": ["Level/Missing"]}})"))}),
    };
    for (const std::string& text : bad) {
        Write(text);
        const CommandResult result = Run("fill-rooms");
        // The level's text labels each failure, as these cases have no names of their own.
        EXPECT_EQ(result.exitCode, 2) << text;
        EXPECT_NE(result.err, "") << text;
        EXPECT_EQ(result.out, "") << text;
        EXPECT_EQ(Read(), text);
    }
}

} // namespace
} // namespace Game::testing
