// The vibration manager and the haptics-backed client: the persisted switch, what reaches the
// haptics library, and the debug lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/haptics/VibroClient.h"
#include "framework/haptics/VibroManager.h"

namespace Tovrin::testing {
namespace {

// The key the switch is stored under: 1 is written for on and 0 for off.
constexpr const char* kKey = "Tovrin.VibroManager.Enabled";

// One run of the game's vibration set-up: an engine, the settings with a haptics client, and the
// manager (read as a hot instance, so it initialises on the spot).
struct VibroRun {
    // The settings are in the resources before the constructor ends, because the first Manager()
    // call creates the manager and it reads them while starting. Preferences that a start should
    // find must therefore be written between constructing the run and calling Manager().
    explicit VibroRun(std::optional<std::filesystem::path> dataDir = std::nullopt, bool settingsEnabled = true)
        : engine(Settings(std::move(dataDir)))
    {
        auto settings = std::make_shared<TovrinSettings>();
        settings->vibro.enabled = settingsEnabled;
        settings->vibro.client = client;
        engine.GetResources().Add(TovrinSettings::ResourcesPath(), settings);
    }
    static platform::EngineSettings Settings(std::optional<std::filesystem::path> dataDir)
    {
        platform::EngineSettings settings;
        settings.dataDir = std::move(dataDir);
        return settings;
    }
    IVibroManager& Manager() { return *VibroManager::Instance(); }
    // Counts Info entries whose whole text matches, so a longer line or one at another level is
    // not included.
    size_t Lines(const std::string& text) const
    {
        size_t count = 0;
        for (const platform::LogEntry& e : engine.Captured().Entries()) {
            if (e.level == platform::LogLevel::Info && e.text == text) ++count;
        }
        return count;
    }
    // The played list belongs to this run's engine, so the count covers this run alone.
    size_t Pulses() { return engine.GetHaptics().Played().size(); }

    // Members are destroyed in reverse order, so this pointer still holds the client while the
    // engine is torn down.
    std::shared_ptr<HapticsVibroClient> client = std::make_shared<HapticsVibroClient>();
    platform::Engine engine;
};

TEST(VibroManagerTest, FirstStart_IsEnabled_WritesKey1_InitialisesTheClientOnce)
{
    VibroRun run;
    // Checked before the manager exists, which proves that the key found below was written by the
    // manager's start.
    ASSERT_FALSE(run.engine.Prefs().HasKey(kKey));
    IVibroManager& manager = run.Manager();

    EXPECT_TRUE(manager.Enabled());
    EXPECT_TRUE(run.engine.Prefs().HasKey(kKey));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), 1);
    EXPECT_TRUE(run.client->Enabled());
    EXPECT_TRUE(run.engine.GetHaptics().IsInitialised());
    EXPECT_EQ(run.Lines("Tovrin -> Vibration -> HapticsVibroClient -> Haptic initialized."), 1u);

    manager.Call(VibroType::ImpactLight);
    ASSERT_EQ(run.Pulses(), 1u);
    EXPECT_EQ(run.engine.GetHaptics().Played()[0].preset, platform::HapticPreset::LightImpact);
}

// Gives each test an empty data directory. The process id in its name keeps test processes running
// side by side apart, and removing it in SetUp as well as in TearDown clears what an aborted run
// left behind.
class VibroPersistence : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() / ("zoo-vibro-" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path _dir;
};

TEST_F(VibroPersistence, SwitchedOff_CallsPlayNothing_AndTheNextStartStaysOff)
{
    {
        // The enclosing scope destroys this run before the second one starts, so the flag can
        // reach the second run only through the data directory.
        VibroRun first(_dir);
        first.Manager().SetEnabled(false);
        first.Manager().Call(VibroType::ImpactMedium);
        EXPECT_EQ(first.Pulses(), 0u);
        EXPECT_FALSE(first.client->Enabled());
        first.engine.Frame();
    }
    VibroRun second(_dir);
    // Nothing in this run calls SetEnabled, so false here has to come from the stored flag; a
    // first start without one would be enabled.
    EXPECT_FALSE(second.Manager().Enabled());
    EXPECT_FALSE(second.client->Enabled()) << "the stored flag reaches the client at start";
    EXPECT_EQ(second.engine.Prefs().GetInt(kKey, -1), 0);
    second.Manager().Call(VibroType::ImpactMedium);
    EXPECT_EQ(second.Pulses(), 0u);
}

TEST(VibroManagerTest, SettingTheCurrentValue_StillWritesTheKeyAndRaisesOnEnabled)
{
    VibroRun run;
    IVibroManager& manager = run.Manager();
    std::vector<bool> raised;
    manager.OnEnabled().Add([&](bool enabled) {
        raised.push_back(enabled);
        // Raised last: the flag is stored and has reached the client.
        EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), enabled ? 1 : 0);
        EXPECT_EQ(run.client->Enabled(), enabled);
    });
    // The first value, true, is already current after a first start, so even the opening call sets
    // what is there. Each value is then set twice, with the stored number spoiled in between.
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value);
        manager.SetEnabled(value);
        run.engine.Prefs().SetInt(kKey, 7); // so that only a new write can put it back
        manager.SetEnabled(value);
        EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), value ? 1 : 0);
        EXPECT_EQ(manager.Enabled(), value);
    }
    // Four calls raise four events: two with true, then two with false. A shortcut for an
    // unchanged value would shorten this list.
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false, false}));
}

TEST(VibroManagerTest, StoredValue_OnlyOneReadsAsEnabled)
{
    struct Case {
        int stored;
        bool enabled;
    };
    // Any number but 1 means off. 2 and -1 are also replaced by 0 in the store, so after a start
    // it holds 0 or 1.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        VibroRun run;
        // Stored before the first Manager() call, since that call creates the manager and with it
        // reads the flag.
        run.engine.Prefs().SetInt(kKey, c.stored);
        EXPECT_EQ(run.Manager().Enabled(), c.enabled);
        EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), c.enabled ? 1 : 0) << "written back as read";
        run.Manager().Call(VibroType::Selection);
        EXPECT_EQ(run.Pulses(), c.enabled ? 1u : 0u);
    }
}

TEST(VibroManagerTest, DebugMode_LogsFeedbackOrDisabledLineWithTheMemberName_WithoutDebugNothing)
{
    struct Case {
        bool debug, enabled;
        std::string line; // empty: no line at all
    };
    // Debug mode decides whether a line is logged, and the switch decides which one. Pulses follow
    // the switch alone, so the rows without debug still expect one pulse when enabled.
    const std::vector<Case> cases = {
        {true, true, "Tovrin -> Vibration -> HapticsVibroClient -> Haptic feedback 'NotificationWarning'"},
        {true, false, "Tovrin -> Vibration -> HapticsVibroClient -> Haptic disabled 'NotificationWarning'"},
        {false, true, ""},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "debug " << c.debug << " enabled " << c.enabled);
        VibroRun run;
        // Set on the client directly, before the call whose line is counted.
        run.client->_debugMode = c.debug;
        run.Manager().SetEnabled(c.enabled);
        run.Manager().Call(VibroType::NotificationWarning);

        EXPECT_EQ(run.Pulses(), c.enabled ? 1u : 0u);
        if (c.line.empty()) {
            EXPECT_EQ(run.engine.Captured().Count("Haptic feedback"), 0u);
            EXPECT_EQ(run.engine.Captured().Count("Haptic disabled"), 0u);
        } else {
            EXPECT_EQ(run.Lines(c.line), 1u);
        }
    }
}

// With vibration disabled in the settings the manager still works as a switch: it stores the flag
// and raises its event. It neither initialises the client nor passes calls on to it.
TEST(VibroManagerTest, SettingsDisabled_FlagStillSwitchesAndPersists_ButNothingEverVibrates)
{
    VibroRun run(std::nullopt, /*settingsEnabled=*/false);
    IVibroManager& manager = run.Manager();
    std::vector<bool> raised;
    manager.OnEnabled().Add([&](bool enabled) { raised.push_back(enabled); });

    EXPECT_EQ(run.engine.Captured().Count("Haptic initialized."), 0u) << "the client is not taken";
    EXPECT_FALSE(run.engine.GetHaptics().IsInitialised());
    // The flag starts on, so the first flip stores 0 and the second stores 1, leaving the manager
    // enabled for the calls below.
    manager.SetEnabled(!manager.Enabled());
    EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), 0);
    manager.SetEnabled(!manager.Enabled());
    EXPECT_EQ(run.engine.Prefs().GetInt(kKey, -1), 1);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));

    // With debug on, the client would log a line even for a call it refused, so finding no line at
    // all proves that the calls stop at the manager.
    run.client->_debugMode = true;
    // The values 0 to 8 are the nine vibration types.
    for (int type = 0; type < 9; ++type) manager.Call(static_cast<VibroType>(type));
    EXPECT_EQ(run.Pulses(), 0u);
    EXPECT_EQ(run.engine.Captured().Count("HapticsVibroClient"), 0u) << "calls never reach the client";
}

TEST(VibroManagerTest, TheNineTypes_PlayNineDistinctPresets_AValueOutsidePlaysNothing)
{
    // The preset each type plays.
    const std::vector<std::pair<VibroType, platform::HapticPreset>> table = {
        {VibroType::ImpactSoft, platform::HapticPreset::SoftImpact},
        {VibroType::ImpactLight, platform::HapticPreset::LightImpact},
        {VibroType::ImpactMedium, platform::HapticPreset::MediumImpact},
        {VibroType::ImpactHeavy, platform::HapticPreset::HeavyImpact},
        {VibroType::ImpactRigid, platform::HapticPreset::RigidImpact},
        {VibroType::NotificationSuccess, platform::HapticPreset::Success},
        {VibroType::NotificationWarning, platform::HapticPreset::Warning},
        {VibroType::NotificationError, platform::HapticPreset::Failure},
        {VibroType::Selection, platform::HapticPreset::Selection},
    };
    VibroRun run;
    // Debug is on so that every call also logs its type name, which is checked next to the preset.
    run.client->_debugMode = true;
    std::set<platform::HapticPreset> presets;
    // Patterns are collected as vectors because a set can order those; two presets sharing a
    // pattern would leave fewer than nine.
    std::set<std::vector<int>> patterns;
    for (const auto& [type, preset] : table) {
        SCOPED_TRACE(static_cast<int>(type));
        run.Manager().Call(type);
        // Stops the test before back() is called on an empty list, which would be undefined
        // behaviour.
        ASSERT_FALSE(run.engine.GetHaptics().Played().empty());
        EXPECT_EQ(run.engine.GetHaptics().Played().back().preset, preset);
        presets.insert(preset);
        const auto pattern = platform::Haptics::Pattern(preset);
        EXPECT_FALSE(pattern.empty());
        patterns.emplace(pattern.begin(), pattern.end());
        EXPECT_EQ(run.Lines("Tovrin -> Vibration -> HapticsVibroClient -> Haptic feedback '" + std::string(VibroTypeName(type)) + "'"),
                  1u);
    }
    EXPECT_EQ(presets.size(), 9u);
    EXPECT_EQ(patterns.size(), 9u) << "a hand can tell each kind apart";

    // 9 is one past the last type. The call is ignored, so the count stays at the nine pulses from
    // the loop.
    run.Manager().Call(static_cast<VibroType>(9));
    EXPECT_EQ(run.Pulses(), 9u);
}

TEST(VibroTypeTest, Names_AreTheMemberNames_AndParseBack)
{
    // The order matters: a name's index is taken as its enum value, so ImpactSoft has to be 0 and
    // Selection 8. Adding or moving a type means changing this list as well.
    const std::vector<std::string> names = {"ImpactSoft",          "ImpactLight",         "ImpactMedium",
                                            "ImpactHeavy",         "ImpactRigid",         "NotificationSuccess",
                                            "NotificationWarning", "NotificationError",   "Selection"};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(VibroTypeName(static_cast<VibroType>(i)), names[i]);
        // Starts as value 0, so for the later names the index check passes only if parsing wrote
        // the result.
        VibroType parsed{};
        ASSERT_TRUE(ParseVibroType(names[i], parsed));
        EXPECT_EQ(static_cast<size_t>(parsed), i);
    }
    VibroType unused{};
    EXPECT_FALSE(ParseVibroType("ImpactSuper", unused));
    // A value outside the enum gives an empty name, and an unknown name makes parsing return
    // false.
    EXPECT_EQ(VibroTypeName(static_cast<VibroType>(-1)), "");
}

} // namespace
} // namespace Tovrin::testing
