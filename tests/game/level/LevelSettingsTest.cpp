// The level settings file: both fields, of their kinds, thresholds ascending; each fault named
// with the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelSettings.h"

namespace Game::testing {
namespace {

// Feeds literal JSON to ReadLevelSettings and looks at both sides of the result: settings when the
// text is good, an error string when it isn't. The text is handed over directly, so s.json only
// has to turn up as the prefix of errors. Thresholds may repeat, as 25, 25 does here; it is a
// drop, as from 10 to 5, that is refused.
TEST(LevelSettingsTest, AWholeFile_GivesTheTemplateNameAndTheThresholds)
{
    const LevelSettingsRead read = ReadLevelSettings("s.json", R"({"PlayerPrefab": "Player", "StarsForLevels": [10, 25, 25, 50]})");
    ASSERT_TRUE(read.settings) << read.error;
    EXPECT_EQ(read.settings->playerPrefab, "Player");
    EXPECT_EQ(read.settings->starsForLevels, (std::vector<int>{10, 25, 25, 50}));
}

TEST(LevelSettingsTest, EachFault_OneErrorNamingTheFileAndTheField)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Array faults carry the index of the entry at fault: in [10, 5] it is entry 1, the one that
    // drops.
    const Case cases[] = {
        {"{", "s.json: "},
        {"[]", "s.json: expected object, found array"},
        {R"({"StarsForLevels": []})", "s.json: PlayerPrefab: missing"},
        {R"({"PlayerPrefab": 3, "StarsForLevels": []})", "s.json: PlayerPrefab: expected string, found integer"},
        {R"({"PlayerPrefab": "P"})", "s.json: StarsForLevels: missing"},
        {R"({"PlayerPrefab": "P", "StarsForLevels": [1, 2.5]})", "s.json: StarsForLevels[1]: expected integer, found number"},
        {R"({"PlayerPrefab": "P", "StarsForLevels": [10, 5]})", "s.json: StarsForLevels[1]: 5 is below the entry before it"},
        {R"({"PlayerPrefab": "P", "StarsForLevels": [-1]})", "s.json: StarsForLevels[0]: -1 is not a star count"},
        {R"({"PlayerPrefab": "P", "StarsForLevels": [], "Extra": 1})", "s.json: Extra: unknown field"},
    };
    for (const Case& c : cases) {
        const LevelSettingsRead read = ReadLevelSettings("s.json", c.text);
        EXPECT_FALSE(read.settings) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text << " gave " << read.error;
    }
}

} // namespace
} // namespace Game::testing
