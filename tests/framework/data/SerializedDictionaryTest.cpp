/*
 * Checks how a dictionary moves between its map and the two parallel lists that get stored,
 * keyData and valueData. OnAfterDeserialize rebuilds the map from the lists and OnBeforeSerialize
 * rebuilds the lists from the map, so a test fills one side, calls the hook and reads the other.
 * The last suite goes through a JSON client instead, where Serialize and Deserialize have to bring
 * the same conversion about by themselves.
 */
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/data/SerializedDictionary.h"
#include "framework/json/EngineJsonClient.h"
#include "framework/json/ExternalJsonClient.h"

namespace {

// Concrete dictionaries fix the types, as the stored ones must.
struct NameToCount : Tovrin::SerializedDictionary<std::string, int> {};

// VisitFields hands every member to the visitor under its stored name. The defaulted equality is
// what lets two maps of clips be compared.
struct Clip {
    std::string file;
    float volume = 1.0f;
    template <typename V>
    void VisitFields(V& v)
    {
        v("file", file);
        v("volume", volume);
    }
    friend bool operator==(const Clip&, const Clip&) = default;
};
struct IdToClip : Tovrin::SerializedDictionary<std::string, Clip> {};

// An asset holding a dictionary, as a sound library does.
struct ClipLibrary {
    std::string title;
    IdToClip clips;
    template <typename V>
    void VisitFields(V& v)
    {
        v("title", title);
        v("clips", clips);
    }
};

// Copying into an ordered map makes a comparison independent of the order in which the hash map
// enumerates.
std::map<std::string, int> Entries(const NameToCount& dictionary)
{
    return {dictionary.begin(), dictionary.end()};
}

struct LoadCase {
    const char* label;
    std::vector<std::string> keys;
    std::vector<int> values;
    std::map<std::string, int> expected;
};

TEST(SerializedDictionaryLoad, RebuildsTheMapFromTheLists)
{
    // Keys and values are paired by index up to the end of the shorter list, and a later pair
    // overwrites an earlier one: keys a, a with values 1, 2 leave the single entry a = 2.
    const LoadCase cases[] = {
        {"pairs", {"a", "b"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"repeated key takes its last value", {"a", "a"}, {1, 2}, {{"a", 2}}},
        {"surplus key dropped", {"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"surplus value dropped", {"a"}, {1, 2}, {{"a", 1}}},
        {"empty lists", {}, {}, {}},
    };
    for (const LoadCase& c : cases) {
        NameToCount dictionary;
        dictionary["stale"] = 9; // what the map held before loading goes
        dictionary.keyData = c.keys;
        dictionary.valueData = c.values;

        dictionary.OnAfterDeserialize();

        EXPECT_EQ(Entries(dictionary), c.expected) << c.label;
        EXPECT_EQ(dictionary.keyData, c.keys) << c.label << ": the lists stay as loaded";
        EXPECT_EQ(dictionary.valueData, c.values) << c.label;
    }
}

TEST(SerializedDictionaryLoad, SkipsKeysTheMapCannotHold)
{
    struct PointerKeys : Tovrin::SerializedDictionary<std::shared_ptr<int>, int> {};
    PointerKeys dictionary;
    const auto key = std::make_shared<int>(5);
    // The null key is skipped together with its value 1, so the second key still gets the value at
    // its own index, 2.
    dictionary.keyData = {nullptr, key};
    dictionary.valueData = {1, 2};

    dictionary.OnAfterDeserialize();

    ASSERT_EQ(dictionary.size(), 1u);
    EXPECT_EQ(dictionary.at(key), 2);
}

TEST(SerializedDictionarySave, ReplacesTheListsWithTheMapInEnumerationOrder)
{
    NameToCount dictionary;
    // Both lists start with old content of different lengths, so appending to them or overwriting
    // just a part would show.
    dictionary.keyData = {"old"};
    dictionary.valueData = {0, 0};
    dictionary["x"] = 1;
    dictionary["y"] = 2;
    dictionary["z"] = 3;

    dictionary.OnBeforeSerialize();

    // A hash map promises no particular order, so the expected keys are read from the map itself
    // and not written down as x, y, z.
    std::vector<std::string> enumerated;
    for (const auto& entry : dictionary) enumerated.push_back(entry.first);
    EXPECT_EQ(dictionary.keyData, enumerated);
    ASSERT_EQ(dictionary.valueData.size(), dictionary.keyData.size());
    for (size_t i = 0; i < dictionary.keyData.size(); ++i) {
        EXPECT_EQ(dictionary.valueData[i], dictionary.at(dictionary.keyData[i])) << dictionary.keyData[i];
    }
}

TEST(SerializedDictionarySave, EmptyMapStoresTwoEmptyLists)
{
    NameToCount dictionary;
    dictionary.keyData = {"old"};
    dictionary.valueData = {1};
    dictionary.OnBeforeSerialize();
    EXPECT_TRUE(dictionary.keyData.empty());
    EXPECT_TRUE(dictionary.valueData.empty());
}

TEST(SerializedDictionarySave, SavedAndLoadedAgainHasTheSameEntries)
{
    NameToCount saved;
    saved["lion"] = 2;
    saved["parrot"] = 7;
    saved[""] = 0;
    saved.OnBeforeSerialize();

    NameToCount loaded;
    // Only the lists are carried across, as storage would do, so the entries compared below can
    // come from nowhere but the hook.
    loaded.keyData = saved.keyData;
    loaded.valueData = saved.valueData;
    loaded.OnAfterDeserialize();

    EXPECT_EQ(Entries(loaded), Entries(saved));
}

struct ClientCase {
    const char* name;
    std::shared_ptr<Tovrin::JsonClient> (*make)();
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name for a parameter.
void PrintTo(const ClientCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stored as JSON, an asset's dictionary goes through the same hooks as in the engine's storage.
class SerializedDictionaryJson : public testing::TestWithParam<ClientCase> {
protected:
    // Declared before the client, so the engine exists when the client is made and is destroyed
    // after it.
    platform::Engine engine{platform::EngineSettings{}};
    std::shared_ptr<Tovrin::JsonClient> client = GetParam().make();
};

INSTANTIATE_TEST_SUITE_P(
    BothClients, SerializedDictionaryJson,
    testing::Values(ClientCase{"EngineJsonClient", [] { return std::shared_ptr<Tovrin::JsonClient>(std::make_shared<Tovrin::EngineJsonClient>()); }},
                    ClientCase{"ExternalJsonClient", [] { return std::shared_ptr<Tovrin::JsonClient>(std::make_shared<Tovrin::ExternalJsonClient>()); }}),
    [](const testing::TestParamInfo<ClientCase>& info) { return std::string(info.param.name); });

TEST_P(SerializedDictionaryJson, AssetWithADictionaryComesBackWithTheSameEntries)
{
    ClipLibrary library;
    library.title = "Sounds";
    library.clips["TakeMoney"] = {"coins.ogg", 0.8f};
    library.clips["Reception"] = {"bell.ogg", 1.0f};

    const std::string text = client->Serialize(library);
    const ClipLibrary loaded = client->Deserialize<ClipLibrary>(text);

    EXPECT_EQ(loaded.title, "Sounds");
    using ClipMap = std::unordered_map<std::string, Clip>;
    // The casts compare the entries alone and leave keyData and valueData out of it.
    EXPECT_EQ(static_cast<const ClipMap&>(loaded.clips), static_cast<const ClipMap&>(library.clips)) << text;
    EXPECT_TRUE(library.clips.keyData.empty()) << "the saved asset itself is not changed";
}

TEST_P(SerializedDictionaryJson, StoredListsOfDifferentLengthsLoadLikeTheEngineDoes)
{
    // Index 0 gives a = 1, index 1 overwrites it with a = 2, and c has no value at index 2, so it
    // is dropped.
    const NameToCount loaded = client->Deserialize<NameToCount>(R"({"keyData":["a","a","c"],"valueData":[1,2]})");
    EXPECT_EQ(Entries(loaded), (std::map<std::string, int>{{"a", 2}}));
}

} // namespace
