/*
 * Checks records that tie one key of the preferences store to a typed value. Each record has a
 * prefs value, read from the store on every access, and a temporary value, a working copy loaded
 * on its first read and written back by SaveTempValue. The int record shows this shared behaviour,
 * the bool, float and string records show their stored forms, and the generic record keeps JSON
 * text, for which a client must be set in TovrinSettings. Tests also read and write the store
 * directly, to see what a record left there or to change it behind the record's back.
 */
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/data/SerializedDictionary.h"
#include "framework/json/EngineJsonClient.h"
#include "framework/json/JsonManager.h"
#include "ui_library/utils/PrefsKeyValue.h"
#include "ui_library/utils/SerializedDictionary.h"

namespace {

using Sendrik::Utils::PrefsKeyValue;
using Sendrik::Utils::PrefsKeyValueBool;
using Sendrik::Utils::PrefsKeyValueFloat;
using Sendrik::Utils::PrefsKeyValueInt;
using Sendrik::Utils::PrefsKeyValueString;

// Checked at compile time: as both names mean one type, a dictionary made under either can be
// passed where the other is expected.
static_assert(std::is_same_v<Sendrik::Utils::SerializedDictionary<std::string, int>, Tovrin::SerializedDictionary<std::string, int>>,
              "the UI library's dictionary is the framework's class, not a copy");

// A headless engine with an in-memory store, and the JSON client the generic record needs.
class PrefsKeyValueTest : public testing::Test {
protected:
    // Assigns the client before the settings become the shared instance, so a generic record can
    // convert from the first line of a test.
    void SetUp() override
    {
        settings->json.client = std::make_shared<Tovrin::EngineJsonClient>();
        Tovrin::TovrinSettings::SetInstance(settings);
    }

    // Every event of a record, in the order raised.
    template <typename Record>
    void Watch(Record& record)
    {
        // The handlers format the value with fmt, so Watch compiles only for records whose value
        // fmt can print, such as int, and not for Enclosure.
        record.OnPrefsValueChanged.Add([this](const auto& value) { events.push_back(fmt::format("prefs {}", value)); });
        record.OnTempValueChanged.Add([this](const auto& value) { events.push_back(fmt::format("temp {}", value)); });
        record.OnTempValueSaved.Add([this] { events.push_back("saved"); });
    }

    platform::PrefsStore& Store() { return engine.Prefs(); }

    // Records are created without being given an engine, yet they read and write this one's store.
    platform::Engine engine{platform::EngineSettings{}};
    std::shared_ptr<Tovrin::TovrinSettings> settings = std::make_shared<Tovrin::TovrinSettings>();
    std::vector<std::string> events;
};

// --- The shared behaviour, shown on the int record ---

TEST_F(PrefsKeyValueTest, FreshRecordReadsItsDefaultFromAnEmptyStore)
{
    PrefsKeyValueInt record;
    EXPECT_EQ(record._keyID, "SomeInt");
    EXPECT_EQ(record.PrefsValue(), 0);
    EXPECT_EQ(record.TempValue(), 0);
    EXPECT_FALSE(Store().HasKey("SomeInt")) << "reading writes nothing";
}

TEST_F(PrefsKeyValueTest, TempValueStaysOutOfTheStoreUntilSaved)
{
    PrefsKeyValueInt record;
    Watch(record);

    record.SetTempValue(5);
    EXPECT_EQ(events, std::vector<std::string>{"temp 5"});
    EXPECT_FALSE(Store().HasKey("SomeInt"));

    // Saving raises the prefs event first and the saved event last, and does not raise the temp
    // event a second time.
    record.SaveTempValue();
    EXPECT_EQ(Store().GetInt("SomeInt"), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"temp 5", "prefs 5", "saved"}));
}

TEST_F(PrefsKeyValueTest, SettingPrefsValueSetsTempValueSilently)
{
    PrefsKeyValueInt record;
    // Set before Watch, so its event is not in the list. The prefs write below then replaces this
    // 1 with 7 and raises only the prefs event.
    record.SetTempValue(1);
    Watch(record);
    record.SetPrefsValue(7);
    EXPECT_EQ(record.TempValue(), 7);
    EXPECT_EQ(Store().GetInt("SomeInt"), 7);
    EXPECT_EQ(events, std::vector<std::string>{"prefs 7"});
}

TEST_F(PrefsKeyValueTest, FirstTempReadLoadsFromTheStoreOnceWithoutEvent)
{
    Store().SetInt("coins", 3);
    PrefsKeyValueInt record;
    // The key must be set before the first read of the temporary value, because that read loads
    // from whatever key the record has then and is not repeated.
    record._keyID = "coins";
    Watch(record);

    EXPECT_EQ(record.TempValue(), 3);
    // Changes the store behind the record: the temporary value keeps the 3 it loaded, while the
    // prefs value reads the new 4.
    Store().SetInt("coins", 4);
    EXPECT_EQ(record.TempValue(), 3) << "the temporary value is a working copy";
    EXPECT_EQ(record.PrefsValue(), 4) << "the stored value is read on every access";
    EXPECT_TRUE(events.empty());
}

TEST_F(PrefsKeyValueTest, SavingAnUntouchedRecordWritesBackWhatItRead)
{
    PrefsKeyValueInt record;
    record._keyID = "coins";
    record._defaultValue = 12;
    // With no temporary value yet, saving first loads one. The key is absent, so that is the
    // default 12, and the save creates the key with it.
    record.SaveTempValue();
    EXPECT_TRUE(Store().HasKey("coins"));
    EXPECT_EQ(Store().GetInt("coins"), 12);
}

TEST_F(PrefsKeyValueTest, ConfigurationIsStoredWithTheOwnerButTheTempValueIsNot)
{
    const Tovrin::EngineJsonClient json;
    PrefsKeyValueInt authored;
    authored._keyID = "coins";
    authored._hasDefaultValue = false;
    authored._defaultValue = 4;
    authored.SetTempValue(99);

    // The round trip carries the key, the flag and the default but drops the 99. The loaded record
    // therefore reads its temporary value from the store, where "coins" is absent, and with the
    // default switched off gets 0 rather than 4.
    PrefsKeyValueInt loaded = json.Deserialize<PrefsKeyValueInt>(json.Serialize(authored));

    EXPECT_EQ(loaded._keyID, "coins");
    EXPECT_FALSE(loaded._hasDefaultValue);
    EXPECT_EQ(loaded._defaultValue, 4);
    EXPECT_EQ(loaded.TempValue(), 0) << "an empty temporary value loads from the store";
}

// --- Absent keys ---

TEST_F(PrefsKeyValueTest, WithoutDefaultAnAbsentKeyReadsTheStoresOwnDefault)
{
    // Each default differs from what the store gives for an absent key, so a record that used it
    // despite the cleared flag would fail below.
    PrefsKeyValueInt integer;
    integer._defaultValue = 9;
    integer._hasDefaultValue = false;
    PrefsKeyValueBool flag;
    flag._defaultValue = true;
    flag._hasDefaultValue = false;
    PrefsKeyValueFloat number;
    number._defaultValue = 9.5f;
    number._hasDefaultValue = false;
    PrefsKeyValueString text;
    text._defaultValue = "nine";
    text._hasDefaultValue = false;

    EXPECT_EQ(integer.PrefsValue(), 0);
    EXPECT_FALSE(flag.PrefsValue());
    EXPECT_EQ(number.PrefsValue(), 0.0f);
    EXPECT_EQ(text.PrefsValue(), "");
}

TEST_F(PrefsKeyValueTest, WithDefaultAnAbsentKeyReadsTheRecordsDefault)
{
    // The flag is left untouched here, which shows that a new record uses its default unless told
    // otherwise.
    PrefsKeyValueBool flag;
    flag._defaultValue = true;
    PrefsKeyValueFloat number;
    number._defaultValue = 9.5f;
    PrefsKeyValueString text;
    text._defaultValue = "nine";

    EXPECT_TRUE(flag.PrefsValue());
    EXPECT_EQ(number.PrefsValue(), 9.5f);
    EXPECT_EQ(text.PrefsValue(), "nine");
}

// --- Bool ---

struct StoredIntCase {
    int stored;
    bool read;
};

TEST_F(PrefsKeyValueTest, BoolReadsTrueOnlyForTheStoredIntOne)
{
    const StoredIntCase cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    PrefsKeyValueBool record;
    // A default of true makes the false results meaningful: they must come from the stored number,
    // not from the default.
    record._defaultValue = true;
    for (const StoredIntCase& c : cases) {
        Store().SetInt(record._keyID, c.stored);
        EXPECT_EQ(record.PrefsValue(), c.read) << c.stored;
    }
}

TEST_F(PrefsKeyValueTest, BoolIsStoredAsOneOrZero)
{
    PrefsKeyValueBool record;
    record.SetPrefsValue(true);
    // The -1 is what the store returns for an absent key, so reading 0 after the second write
    // proves that false was stored and the key not just left out.
    EXPECT_EQ(Store().GetInt("SomeInt", -1), 1);
    record.SetPrefsValue(false);
    EXPECT_EQ(Store().GetInt("SomeInt", -1), 0);
}

TEST_F(PrefsKeyValueTest, IntAndBoolShareTheDefaultKey)
{
    // Both records start with the key "SomeInt", so a write through one changes the other: true is
    // read as 1, and 2 is read as false. Records meant to be independent need keys of their own.
    PrefsKeyValueInt integer;
    PrefsKeyValueBool flag;
    flag.SetPrefsValue(true);
    EXPECT_EQ(integer.PrefsValue(), 1);
    integer.SetPrefsValue(2);
    EXPECT_FALSE(flag.PrefsValue());
}

// --- Float and string ---

TEST_F(PrefsKeyValueTest, FloatIsStoredAsAFloat)
{
    PrefsKeyValueFloat record;
    // 0.25 has an exact binary form, so plain equality is enough.
    record.SetPrefsValue(0.25f);
    EXPECT_EQ(Store().GetFloat("SomeFloat"), 0.25f);
    EXPECT_EQ(record.PrefsValue(), 0.25f);
}

TEST_F(PrefsKeyValueTest, DeletingAStringKeepsTheTempValue)
{
    PrefsKeyValueString record;
    record._defaultValue = "none";
    // Also sets the temporary value to "Leo". Deleting removes only the stored key, so the prefs
    // value falls back to "none" while the working copy stays.
    record.SetPrefsValue("Leo");
    EXPECT_TRUE(record.HasValue());

    record.DeleteValue();

    EXPECT_FALSE(record.HasValue());
    EXPECT_FALSE(Store().HasKey("SomeString"));
    EXPECT_EQ(record.PrefsValue(), "none");
    EXPECT_EQ(record.TempValue(), "Leo");
}

TEST_F(PrefsKeyValueTest, EmptyTextIsASetTempValue)
{
    Store().SetString("SomeString", "stored");
    PrefsKeyValueString record;
    // Whether a temporary value is set does not depend on its content: the empty text counts as
    // set, so the read below does not load "stored" over it.
    record.SetTempValue("");
    EXPECT_EQ(record.TempValue(), "");
}

// --- Generic, through the JSON manager ---

struct Enclosure {
    std::string name;
    int level = 1;
    std::vector<float> cleanliness;
    template <typename V>
    void VisitFields(V& v)
    {
        // The names given here are the keys in the JSON text. A member not listed would not be
        // stored and would come back with its default.
        v("name", name);
        v("level", level);
        v("cleanliness", cleanliness);
    }
    // Compares every member, so a field lost on the way through JSON makes the tests fail.
    friend bool operator==(const Enclosure&, const Enclosure&) = default;
};

TEST_F(PrefsKeyValueTest, GenericStoresTheJsonTextOfItsValue)
{
    PrefsKeyValue<Enclosure> record;
    // Every field differs from its default, so the comparison below cannot pass on a value that
    // was never read.
    const Enclosure aviary{"Aviary", 3, {0.5f, 1.0f}};
    record.SetPrefsValue(aviary);

    EXPECT_EQ(Store().GetString("SomeJson"), Tovrin::JsonManager::Instance()->Serialize(aviary));
    EXPECT_EQ(record.PrefsValue(), aviary);
    // A second record with the same default key reads the same value, as it lives in the store and
    // not in the record that wrote it.
    PrefsKeyValue<Enclosure> other;
    EXPECT_EQ(other.PrefsValue(), aviary);
}

TEST_F(PrefsKeyValueTest, GenericOfAPlainValue)
{
    PrefsKeyValue<int> record;
    record._keyID = "best";
    record.SetPrefsValue(5);
    // Even a plain int is kept as JSON text in a string entry, unlike PrefsKeyValueInt, which
    // stores an int.
    EXPECT_EQ(Store().GetString("best"), "5");
    EXPECT_EQ(record.PrefsValue(), 5);
    EXPECT_TRUE(record.HasValue());
    record.DeleteValue();
    EXPECT_FALSE(record.HasValue());
}

TEST_F(PrefsKeyValueTest, GenericAbsentKeyReadsItsDefaultJson)
{
    PrefsKeyValue<Enclosure> fresh;
    EXPECT_EQ(fresh.PrefsValue(), Enclosure{}) << "the default \"\" reads as a default value";
    PrefsKeyValue<Enclosure> authored;
    // The default is JSON text, not a value, and is converted like stored text. It may name only
    // some of the fields, here just the name.
    authored._defaultValueJson = R"({"name":"Pond"})";
    EXPECT_EQ(authored.PrefsValue().name, "Pond");
    EXPECT_FALSE(engine.Captured().Contains("Couldn't read")) << "an unset key is no malformed text";
}

TEST_F(PrefsKeyValueTest, GenericTempValueLoadsFromTheStore)
{
    PrefsKeyValue<Enclosure> writer;
    writer.SetPrefsValue(Enclosure{"Aviary", 4, {}});

    // A new record on the same key has no temporary value yet, so its first read converts the
    // stored text and gets level 4. Saving then writes that same value back.
    PrefsKeyValue<Enclosure> record;
    EXPECT_EQ(record.TempValue().level, 4);
    record.SaveTempValue();
    EXPECT_EQ(writer.PrefsValue().level, 4) << "saving an untouched record keeps the stored value";
}

TEST_F(PrefsKeyValueTest, GenericWithMalformedStoredTextReadsADefault)
{
    // The text breaks off after the first key. Reading it logs the failure and gives a default
    // value instead of throwing.
    Store().SetString("SomeJson", "{\"name\":");
    PrefsKeyValue<Enclosure> record;
    EXPECT_EQ(record.PrefsValue(), Enclosure{});
    EXPECT_TRUE(engine.Captured().Contains("Tovrin -> Json -> EngineJsonClient -> Couldn't read JSON text: "));
}

// Does not use the fixture, because its SetUp would assign the JSON client that has to be absent
// here.
TEST(PrefsKeyValueWithoutJsonClient, GenericKeepsTheStoredTextWhenItCannotConvert)
{
    platform::Engine engine{platform::EngineSettings{}};
    const auto settings = std::make_shared<Tovrin::TovrinSettings>();
    Tovrin::TovrinSettings::SetInstance(settings);
    engine.Prefs().SetString("SomeJson", R"({"name":"Kept"})");

    PrefsKeyValue<Enclosure> record;
    // The value cannot be turned into text, so the write is dropped and the old entry stays as it
    // was instead of being overwritten.
    record.SetPrefsValue(Enclosure{"Lost", 2, {}});

    EXPECT_EQ(engine.Prefs().GetString("SomeJson"), R"({"name":"Kept"})");
    // Reading needs the client too, so even this well-formed text gives a default value.
    EXPECT_EQ(record.PrefsValue(), Enclosure{});
    EXPECT_TRUE(engine.Captured().Contains("JSON client wasn't assigned!"));
    EXPECT_TRUE(engine.Captured().Contains("Tovrin -> Json -> JsonManager -> Can't serialize: JSON client wasn't assigned."));
}

} // namespace
