// The level file's layout: what the rename tool writes back reads as the same tree, and a file
// already in the layout comes back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelText.h"
#include "json/JsonUtility.h"

namespace Game::testing {
namespace {

// Sends level text through JsonUtility::Parse and WriteLevelText and compares what comes out. The
// first test compares characters and so fixes the layout; the second compares trees and so fixes
// the content, whatever the spacing.
TEST(LevelTextTest, ATreeInTheLayout_IsWrittenBackByteForByte)
{
    // The sample holds each layout case: a list of plain values stays on one line, a list with an
    // object or another list inside puts each entry on its own line, and empty ones stay [] or {}.
    // In _list the inner [1, 2] stays whole while the outer list is broken up.
    const std::string text = "{\n"
                             "  \"settings\": \"zoo.settings.json\",\n"
                             "  \"objects\": [\n"
                             "    {\n"
                             "      \"name\": \"Spawn \\\"A\\\"\",\n"
                             "      \"parent\": null,\n"
                             "      \"position\": [0, 0.5, -4],\n"
                             "      \"empty\": [],\n"
                             "      \"none\": {},\n"
                             "      \"components\": [\n"
                             "        {\n"
                             "          \"type\": \"T\",\n"
                             "          \"fields\": {\n"
                             "            \"_list\": [\n"
                             "              [1, 2],\n"
                             "              \"x\"\n"
                             "            ]\n"
                             "          }\n"
                             "        }\n"
                             "      ]\n"
                             "    }\n"
                             "  ]\n"
                             "}\n";
    const auto tree = platform::JsonUtility::Parse(text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(WriteLevelText(*tree), text);
}

TEST(LevelTextTest, CompactText_ComesBackAsTheSameTree)
{
    const auto tree = platform::JsonUtility::Parse(R"({"a":[1,[2,{"b":null}],1.5e20],"c":{"d":true}})");
    ASSERT_TRUE(tree);
    // The written text is parsed again because its spacing differs from the compact input, so only
    // the trees can be compared.
    const auto again = platform::JsonUtility::Parse(WriteLevelText(*tree));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *tree);
}

} // namespace
} // namespace Game::testing
