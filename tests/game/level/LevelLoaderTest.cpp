// The level loader: the shipped level builds and passes the same-name check; each kind of bad
// file gives its one error naming the file, the object and the field; the rename tool carries
// the new names into the file, references included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelTools.h"
#include "game/level/LevelFixtures.h"
#include "game/level/SaveableObjectsHelper.h"
#include "json/JsonUtility.h"

namespace Game::testing {
namespace {

// Feeds level texts to LoadLevel and checks the objects built, the error given, or the JSON
// document after a rename. The name passed along with the text serves to label errors: "f.json" is
// never written to disk. Two tests use the game's own level, found relative to this source, with
// the game's catalogue. The others compose short texts with the helpers of LevelFixtures.h and use
// its catalogue, which adds the ZoneWatcher type they refer to zones with.
std::string ShippedLevel()
{
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "../../../assets/levels/zoo.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LevelLoaderTest, TheShippedLevel_LoadsAndHasNoSharedNames)
{
    LevelLoad load = LoadLevel("zoo.json", ShippedLevel(), GameLevelCatalogue());
    ASSERT_TRUE(load.level) << load.error;
    platform::CapturingSink captured;
    // Attached after loading, so that only what the name check logs is captured and exactly one
    // entry can be expected.
    load.level->GetLog().AddSink(&captured);
    SaveableObjectsHelper* helper = nullptr;
    // Keeps the first helper found, whichever object carries it.
    for (const LevelObjectRecord& record : load.level->Built().objects) {
        if (!helper) helper = record.object->GetComponent<SaveableObjectsHelper>();
    }
    ASSERT_NE(helper, nullptr);
    helper->CheckForSameNames();
    // Stops the test here if there is no entry, since the next line reads the first one.
    ASSERT_EQ(captured.Entries().size(), 1u);
    EXPECT_EQ(captured.Entries()[0].text, "No objects with the same names were found");
}

// Held switched off, nothing of the level runs while it is read: not even a root copied from a
// template, whose components would otherwise be created as it is made (the gameplay screen's
// manager would show its page, its controls reach for the engine this world has not got).
TEST(LevelLoaderTest, TheShippedLevel_ReadsWithoutRunningAnyOfIt_TemplateCopiesIncluded)
{
    LevelLoad load = LoadLevel("zoo.json", ShippedLevel(), GameLevelCatalogue());
    ASSERT_TRUE(load.level) << load.error;
    // The page is a child that came with the template copy, so finding it shows that the copy was
    // made in full.
    const platform::SceneObject* page = load.level->GetWorld().Find("GameplayUI/GameplayPage");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ActiveSelf()) << "the screen's manager never showed its page";
    const platform::SceneObject* screen = load.level->GetWorld().Find("GameplayUI");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveSelf());
    // A record keeps the flag written in the level apart from the object's present state: the
    // screen is off while held, yet its record says active. A negative parent marks a root.
    for (const LevelObjectRecord& record : load.level->Built().objects) {
        if (record.parent < 0 && record.object->Name() == "GameplayUI") {
            EXPECT_TRUE(record.active) << "the file's flag is kept";
        }
    }
}

TEST(LevelLoaderTest, EachBadFile_GivesItsOneError)
{
    struct Case {
        const char* kind;
        std::string text;
        std::string error;
    };
    // The component list of a plain zone, used to make two objects of the same name.
    const std::string zone = Components(R"({"type": "BuyingZone"})");
    // Most errors give the object's path, such as A/B, and then the component and field. A parent
    // that can't be found is reported by index instead, as objects[2] 'C'. There C names A after
    // another root, B, has been listed, which shows that a child must come before the next root
    // begins. In the ambiguous case "W" resolves and "Z" has two matches, so the error points to
    // _points[1].
    const Case cases[] = {
        {"not JSON", "{\"objects\": [", "f.json: syntax error"},
        {"unknown component", Level({Object("A", "", Components(R"({"type": "Nope"})"))}),
         "f.json: A: components[0].type: unknown component 'Nope'"},
        {"unknown field", Level({Object("A", "", Components(R"({"type": "ZoneWatcher", "fields": {"_nope": 1}})"))}),
         "f.json: A: components[0]._nope"},
        {"wrong kind", Level({Object("A", ""), Object("B", "A", Components(R"({"type": "ZoneWatcher", "fields": {"_speed": "fast"}})"))}),
         "f.json: A/B: components[0]._speed: expected number, found string"},
        {"no such object", Level({Object("A", "", Components(R"({"type": "ZoneWatcher", "fields": {"_zone": "Zones/Z"}})"))}),
         "f.json: A: components[0]._zone: "},
        {"no such template", Level({Object("A", "", R"(, "look": {"template": "Nope"})")}), "f.json: A: look.template: no template 'Nope'"},
        {"ambiguous path", Level({Object("Z", "", zone), Object("Z", "", zone),
                                  Object("W", "", Components(R"({"type": "ZoneWatcher", "fields": {"_points": ["W", "Z"]}})"))}),
         "f.json: W: components[0]._points[1]: the path 'Z' names 2 objects"},
        {"parent out of order", Level({Object("A", ""), Object("B", ""), Object("C", "A")}), "f.json: objects[2] 'C': parent: no object 'A'"},
        {"unknown model", Level({Object("A", "", R"(, "look": {"model": "Castle"})")}), "f.json: A: look.model: no model 'Castle'"},
        {"missing transform", Level({R"({"name": "A", "parent": null, "rotation": [0, 0, 0], "active": true})"}),
         "f.json: A: position: missing"},
    };
    for (const Case& c : cases) {
        const LevelLoad load = LoadLevel("f.json", c.text, FixtureCatalogue());
        EXPECT_FALSE(load.level) << c.kind;
        // Only the beginning is compared, so the table can leave out the parser's or resolver's
        // own wording.
        EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << c.kind << ": " << load.error;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << c.kind << ": one line";
    }
}

// Two roots named Z are no fault in themselves. The ambiguous case above fails only because a
// field refers to "Z", whereas a parent path is settled by the order of the list.
TEST(LevelLoaderTest, SharedNames_LoadWhenNoReferenceGoesThroughThem)
{
    const std::string zone = Components(R"({"type": "BuyingZone"})");
    const LevelLoad load = LoadLevel("f.json", Level({Object("Z", "", zone), Object("Z", "", zone), Object("Inner", "Z")}),
                                     FixtureCatalogue());
    ASSERT_TRUE(load.level) << load.error;
    // The child belongs to the second Z, the one listed just before it.
    const auto& objects = load.level->Built().objects;
    EXPECT_EQ(objects[2].object->Parent(), objects[1].object);
}

TEST(LevelLoaderTest, Rename_ThreeBuyingZonesTwoToilets_NamesAndReferencesFollowInTheFile)
{
    const std::string zone = Components(R"({"type": "BuyingZone"})");
    const std::string toilet = Components(R"({"type": "Toilet"})");
    // Both objects named Z share the path Level/Zones/Z, but Trigger follows the first and belongs
    // to it, so the watcher's path to Trigger still leads to one object. The second Z is spelled
    // out by hand because Object writes every object as active, and this one has to be switched
    // off to show that such zones are numbered too.
    const std::string text = Level({
        Object("Level", "", Components(R"({"type": "SaveableObjectsHelper"})")),
        Object("Zones", "Level"),
        Object("Z", "Level/Zones", zone),
        Object("Trigger", "Level/Zones/Z"),
        Object("T", "Level/Zones", toilet),
        "{\"name\": \"Z\", \"parent\": \"Level/Zones\", \"position\": [0, 0, 0], \"rotation\": [0, 0, 0], \"active\": false" + zone + "}",
        Object("Far", "Level", zone),
        Object("T2", "Level", toilet),
        Object("Watcher", "Level",
               Components(R"({"type": "ZoneWatcher", "fields": {"_zone": "Level/Far", "_points": ["Level/Zones/Z/Trigger", "Level/T2"]}})")),
    });
    LevelLoad load = LoadLevel("f.json", text, FixtureCatalogue());
    ASSERT_TRUE(load.level) << load.error;

    RenameSaveables(*load.level);

    // Taken from the document after the rename, so these are the names that would be saved, not
    // those of the objects in the world.
    const platform::JsonArray& objects = load.level->Document().Find("objects")->AsArray();
    std::vector<std::string> names;
    for (const platform::JsonValue& object : objects) names.push_back(object.Find("name")->AsString());
    // Each type is numbered separately, in the order of the list: zones at indices 2, 5 and 6
    // become BuyingZone_1 to 3, and toilets at 4 and 7 become Toilet_1 and 2. The other objects
    // keep their names and all keep their places, which the indices below rely on.
    EXPECT_EQ(names, (std::vector<std::string>{"Level", "Zones", "BuyingZone_1", "Trigger", "Toilet_1", "BuyingZone_2",
                                               "BuyingZone_3", "Toilet_2", "Watcher"}));
    // Trigger itself is not renamed, but its parent path must follow the new name or the document
    // would no longer load.
    EXPECT_EQ(objects[3].Find("parent")->AsString(), "Level/Zones/BuyingZone_1");
    const platform::JsonValue& fields = *objects[8].Find("components")->AsArray()[0].Find("fields");
    // Far was the third zone listed, so the reference to it ends in 3.
    EXPECT_EQ(fields.Find("_zone")->AsString(), "Level/BuyingZone_3");
    // The first path changes in the middle, where a renamed parent stands, and the second at its
    // end.
    EXPECT_EQ(*fields.Find("_points"),
              platform::JsonValue(platform::JsonArray{"Level/Zones/BuyingZone_1/Trigger", "Level/Toilet_2"}));
    // The renamed file loads again to the same names.
    EXPECT_TRUE(LoadLevel("f.json", platform::JsonUtility::WriteCompact(load.level->Document()), FixtureCatalogue()).level);
}

} // namespace
} // namespace Game::testing
