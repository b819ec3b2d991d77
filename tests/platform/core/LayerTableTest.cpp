// The render-layer table: the engine's own names, the names added to it, and the errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/LayerTable.h"
#include "log/Log.h"

namespace platform {
namespace {

class LayerTableTest : public ::testing::Test {
protected:
    LayerTableTest() { log.AddSink(&sink); }

    // The log is declared before the table because members are built in this order and the table
    // is given the log as it is built.
    Log log;
    CapturingSink sink;
    LayerTable layers{log};
};

TEST_F(LayerTableTest, HoldsOnlyTheEngineNamesAtFirst)
{
    EXPECT_EQ(layers.Find("Default"), LayerTable::kDefault);
    EXPECT_EQ(layers.Find("UI"), LayerTable::kUi);
    EXPECT_EQ(layers.NameOf(0), "Default");
    EXPECT_EQ(layers.NameOf(5), "UI");
    for (int layer = 0; layer < LayerTable::kCount; ++layer) {
        if (layer != 0 && layer != 5) {
            EXPECT_EQ(layers.NameOf(layer), "") << layer;
        }
    }
    EXPECT_EQ(layers.NameOf(-1), "");
    EXPECT_EQ(layers.NameOf(LayerTable::kCount), "");
    // Asking for the name of a layer reports nothing, not even out of range, whereas Find logs an
    // error for a name it does not know.
    EXPECT_TRUE(sink.Entries().empty());
}

TEST_F(LayerTableTest, AnUnknownNameIsAnErrorNamingIt_NeverANewLayer)
{
    for (const char* name : {"AviaryCameraIgnore", "default", ""}) {
        SCOPED_TRACE(name);
        // Cleared each round, so the single entry counted below belongs to this name. "default" is
        // among them because names are matched by case.
        sink.Clear();
        EXPECT_EQ(layers.Find(name), -1);
        ASSERT_EQ(sink.Entries().size(), 1u);
        EXPECT_EQ(sink.Entries()[0].level, LogLevel::Error);
        // The quotes let the empty name be checked too: the text looked for is then just two quote
        // marks.
        EXPECT_EQ(sink.Count("\"" + std::string(name) + "\""), 1u);
    }
    for (int layer = 1; layer < LayerTable::kCount; ++layer) {
        if (layer != 5) {
            EXPECT_EQ(layers.NameOf(layer), "") << "no layer was taken";
        }
    }
}

TEST_F(LayerTableTest, AddedNamesAreFoundWhereTheyWereAdded_AddingThemAgainChangesNothing)
{
    layers.Add("AviaryCameraIgnore", 8);
    layers.Add("Water", 31);
    // Repeating the same name at the same layer is accepted. Changing either one is refused, as
    // the next test shows.
    layers.Add("AviaryCameraIgnore", 8);
    EXPECT_EQ(layers.Find("AviaryCameraIgnore"), 8);
    EXPECT_EQ(layers.Find("Water"), 31);
    EXPECT_EQ(layers.NameOf(8), "AviaryCameraIgnore");
    EXPECT_TRUE(sink.Entries().empty());
}

TEST_F(LayerTableTest, RefusesAnEmptyName_ALayerOutOfRange_AndANameOrLayerTakenByAnother)
{
    layers.Add("Water", 9);
    struct Case {
        const char* name;
        int layer;
    };
    // In order: no name, below the range, the first number past it, two names that already sit on
    // another layer, and two layers that already have another name.
    const Case refused[] = {
        {"", 3}, {"Sky", -1}, {"Sky", LayerTable::kCount}, {"UI", 3}, {"Water", 10}, {"Sky", 9}, {"Sky", 0},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.layer));
        EXPECT_THROW(layers.Add(c.name, c.layer), std::invalid_argument);
    }
    // A refused Add must leave the table as it was: Water stays on 9, and layer 3, tried twice,
    // has no name.
    EXPECT_EQ(layers.Find("Water"), 9);
    EXPECT_EQ(layers.NameOf(3), "");
    EXPECT_EQ(layers.NameOf(0), "Default");
}

} // namespace
} // namespace platform
