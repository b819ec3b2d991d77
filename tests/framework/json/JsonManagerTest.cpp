/*
 * Checks how the JSON manager takes its client from the settings, forwards calls to it, and
 * answers when it has none. The settings must be in place before a manager is made, because it
 * picks its client while initialising and keeps it from then on. Tests make the manager as a
 * component of a world object or let Instance() create it. Errors are counted in the engine's
 * captured log, so a manager that initialises twice shows up as a second line.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/json/EngineJsonClient.h"
#include "framework/json/ExternalJsonClient.h"
#include "framework/json/JsonManager.h"

namespace {

using Tovrin::JsonClient;
using Tovrin::JsonManager;

constexpr const char* kNotAssigned = "JSON client wasn't assigned!";

// Compares the level and the whole text, so the longer lines for failed calls are not mixed up
// with the one logged at start.
size_t ErrorCount(const platform::Engine& engine, const std::string& text)
{
    size_t count = 0;
    for (const platform::LogEntry& entry : engine.Captured().Entries()) {
        if (entry.level == platform::LogLevel::Error && entry.text == text) ++count;
    }
    return count;
}

class JsonManagerTest : public testing::Test {
protected:
    // Installs the settings object before the test body runs. Configure changes this same object,
    // so it has to be called before the manager is created to have an effect on it.
    void SetUp() override { Tovrin::TovrinSettings::SetInstance(settings); }

    void Configure(bool enabled, std::shared_ptr<JsonClient> client)
    {
        settings->json.enabled = enabled;
        settings->json.client = std::move(client);
    }
    // The component initialises as it is added, so its client can be read straight away without
    // running a frame.
    JsonManager* CreateManager() { return engine.GetWorld().CreateObject("JsonManager")->AddComponent<JsonManager>(); }
    // The leading :: is needed: inside the class the plain name finds this member and hides the
    // free function.
    size_t ErrorCount(const std::string& text) const { return ::ErrorCount(engine, text); }

    platform::Engine engine{platform::EngineSettings{}};
    std::shared_ptr<Tovrin::TovrinSettings> settings = std::make_shared<Tovrin::TovrinSettings>();
};

TEST_F(JsonManagerTest, TakesTheConfiguredClientAndForwardsToIt)
{
    const auto client = std::make_shared<Tovrin::ExternalJsonClient>();
    Configure(true, client);
    JsonManager* manager = CreateManager();

    EXPECT_EQ(JsonManager::Instance(), manager);
    // Compares addresses: the manager uses the very client from the settings.
    EXPECT_EQ(manager->Client(), client.get());
    EXPECT_FALSE(engine.Captured().Contains(kNotAssigned));
    const ZooRecord zoo = FilledZoo();
    const std::string text = JsonManager::Instance()->Serialize(zoo);
    EXPECT_EQ(text, client->Serialize(zoo)) << "the manager adds nothing of its own";
    EXPECT_EQ(JsonManager::Instance()->Deserialize<ZooRecord>(text), zoo);
}

TEST_F(JsonManagerTest, KeepsItsClientWhenTheSettingsChangeLater)
{
    const auto client = std::make_shared<Tovrin::EngineJsonClient>();
    Configure(true, client);
    JsonManager* manager = CreateManager();
    // Puts another client into the settings after the manager has initialised; the one it took
    // earlier must stay.
    Configure(true, std::make_shared<Tovrin::ExternalJsonClient>());
    EXPECT_EQ(manager->Client(), client.get());
}

struct MissingClientCase {
    const char* label;
    bool enabled;
    bool clientSet;
};

TEST(JsonManagerSettings, WithoutUsableClientLogsTheErrorOnce)
{
    // A missing client and disabled settings end the same way, with no client and one error. In
    // the second case a client is set but is not taken, because the settings are disabled.
    const MissingClientCase cases[] = {
        {"no client", true, false},
        {"disabled with a client", false, true},
        {"disabled without a client", false, false},
    };
    for (const MissingClientCase& c : cases) {
        // Each case has its own engine, so no manager from the case before is found and the error
        // count starts at zero.
        platform::Engine engine{platform::EngineSettings{}};
        const auto settings = std::make_shared<Tovrin::TovrinSettings>();
        settings->json.enabled = c.enabled;
        if (c.clientSet) settings->json.client = std::make_shared<Tovrin::EngineJsonClient>();
        Tovrin::TovrinSettings::SetInstance(settings);

        JsonManager* manager = engine.GetWorld().CreateObject("JsonManager")->AddComponent<JsonManager>();

        EXPECT_EQ(manager->Client(), nullptr) << c.label;
        EXPECT_EQ(ErrorCount(engine, kNotAssigned), 1u) << c.label;
    }
}

TEST_F(JsonManagerTest, WithoutClientCallsFailInAControlledWay)
{
    Configure(true, nullptr);
    CreateManager();

    EXPECT_EQ(JsonManager::Instance()->Serialize(FilledZoo()), "");
    EXPECT_EQ(ErrorCount("Tovrin -> Json -> JsonManager -> Can't serialize: JSON client wasn't assigned."), 1u);
    // The text is valid and sets level to 5, but without a client nothing reads it, so the default
    // record comes back. Each failed call logs its own error besides the one from the start.
    EXPECT_EQ(JsonManager::Instance()->Deserialize<ZooRecord>(R"({"level":5})"), ZooRecord{});
    EXPECT_EQ(ErrorCount("Tovrin -> Json -> JsonManager -> Can't deserialize: JSON client wasn't assigned."), 1u);
}

TEST_F(JsonManagerTest, InstanceCreatesAHotInstanceThatInitialises)
{
    const auto client = std::make_shared<Tovrin::EngineJsonClient>();
    Configure(true, client);

    // No manager has been created yet, so Instance() makes one. It is initialised by the time it
    // is returned, as its client is checked without a frame in between.
    Tovrin::IJsonManager* manager = JsonManager::Instance();

    // Stops here on null, since the next line dereferences the pointer.
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Client(), client.get());
    EXPECT_TRUE(engine.Captured().Contains("JsonManager wasn't created. Creating hot instance."));
    EXPECT_NE(engine.GetWorld().Find("JsonManager_HOT_INSTANCE"), nullptr);
    EXPECT_EQ(JsonManager::Instance(), manager) << "one hot instance serves from then on";
}

TEST_F(JsonManagerTest, DuplicateRemovesItselfWithoutInitialising)
{
    // Without a client every initialisation logs one error, so counting that error below counts
    // how many managers initialised.
    Configure(true, nullptr);
    JsonManager* first = CreateManager();
    platform::SceneObject* duplicate = engine.GetWorld().CreateObject("JsonManager");
    duplicate->AddComponent<JsonManager>();
    // The frame gives the duplicate's removal time to take effect before the world is searched.
    engine.Frame();

    EXPECT_EQ(JsonManager::Instance(), first);
    EXPECT_EQ(ErrorCount(kNotAssigned), 1u) << "only the registered manager initialises";
    // Both objects were created under the same name, so the search must now lead to the first
    // manager.
    EXPECT_EQ(engine.GetWorld().Find("JsonManager")->GetComponent<JsonManager>(), first);
}

} // namespace
