// A run's report, made in-process on the shipped zoo while a script plays it: one timeline entry
// every game second whose values are the game's at that frame, and the purchase of the
// enclosure with its time and price; the file written at the end reads back the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Composition.h"
#include "RunWatch.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "files/ReadFile.h"
#include "game/economy/MoneyManager.h"
#include "game/zoo/Reception.h"
#include "game/zoo/ZooInfo.h"
#include "prefs/PrefsStore.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"
#include "support/TutorialDone.h"

namespace app {
namespace {

constexpr const char* kEnclosureZone = "Level/Zones/BuyingZone_1";

// What the game shows at one frame, read from the store and the scene, not through the report.
Game::TimelineEntry GameNow(platform::Engine& engine)
{
    platform::World& world = engine.GetWorld();
    Game::TimelineEntry now;
    now.time = engine.GetTime().GameTime();
    now.money = engine.Prefs().GetInt(Game::MoneyManager::kMoneyKey, 0);
    now.stars = engine.Prefs().GetInt(Game::ZooInfo::kStarsKey, 0);
    if (const platform::SceneObject* zoo = world.Find("Level/Zoo")) now.zooLevel = zoo->GetComponent<Game::ZooInfo>()->ZooLevel();
    if (const platform::SceneObject* desk = world.Find("Level/Reception")) {
        const auto* reception = desk->GetComponent<Game::Reception>();
        now.visitorsServed = reception->ServedCount();
        now.visitorsWaiting = static_cast<int>(reception->Queue().size());
    }
    return now;
}

class PlayReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-report-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path _dir;
};

TEST_F(PlayReportTest, EveryGameSecond_AnEntryWithTheGamesValues_AndTheEnclosureBoughtWithItsTimeAndPrice)
{
    platform::EngineSettings settings;
    settings.seed = 7;
    settings.logLevel = platform::LogLevel::Error;
    settings.assetsDir = std::filesystem::path(ZOO_SOURCE_DIR) / "assets";
    platform::Engine engine(settings);
    ASSERT_EQ(RegisterScenes(engine), "");
    Options options;
    options.report = _dir / "run.json";
    std::ostringstream err;
    std::string error;
    std::unique_ptr<RunWatch> watch = RunWatch::Start(engine, options, err, error);
    ASSERT_TRUE(watch) << error;

    // The game at every frame, heard after the watch, as the frame ends.
    std::vector<Game::TimelineEntry> frames;
    engine.OnFrameEnd.Add([&] { frames.push_back(GameNow(engine)); });
    double enclosureFrom = 0, enclosureTo = 0;
    platform::ScenarioCommands commands;
    RegisterScenarioCommands(commands);
    std::string failure;
    const std::string setup = std::string(testing_support::kTutorialDone) + "seed 7\nload Game\nframes 2\nwalk Level/Reception/CashPile\n";
    ASSERT_EQ(testing_support::RunScript(engine, commands, setup, failure), 0) << failure;
    enclosureFrom = engine.GetTime().GameTime();
    ASSERT_EQ(testing_support::RunScript(engine, commands, std::string("walk ") + kEnclosureZone + "\nwait 2\n", failure), 0)
        << failure;
    enclosureTo = engine.GetTime().GameTime();
    ASSERT_EQ(testing_support::RunScript(engine, commands, "walk Level/Reception/ServeZone/Volume\nwait 6\n", failure), 0)
        << failure;

    const Game::ReportData& report = watch->Report()->Data();
    const auto elapsed = static_cast<size_t>(std::floor(engine.GetTime().GameTime()));
    ASSERT_EQ(report.timeline.size(), elapsed);
    for (size_t i = 0; i < report.timeline.size(); ++i) {
        const Game::TimelineEntry& entry = report.timeline[i];
        EXPECT_EQ(entry.time, static_cast<double>(i + 1)) << "entry " << i;
        // The frame that ended at that time.
        const auto frame = std::find_if(frames.begin(), frames.end(), [&](const Game::TimelineEntry& f) { return f.time == entry.time; });
        ASSERT_NE(frame, frames.end()) << "no frame ended at " << entry.time;
        EXPECT_EQ(entry, *frame) << "at " << entry.time << " s";
    }
    ASSERT_EQ(report.purchases.size(), 1u);
    const Game::PurchaseEntry& bought = report.purchases[0];
    EXPECT_EQ(bought.zone, kEnclosureZone);
    EXPECT_EQ(bought.price, 100);
    EXPECT_GT(bought.time, enclosureFrom);
    EXPECT_LT(bought.time, enclosureTo);
    EXPECT_TRUE(report.stuck.empty());
    // The stars the enclosure gives show from the first entry after it, and the desk serves.
    const Game::TimelineEntry& after = report.timeline[static_cast<size_t>(std::ceil(bought.time)) - 1];
    EXPECT_EQ(after.stars, 6);
    EXPECT_EQ(report.timeline[static_cast<size_t>(std::floor(bought.time)) - 1].stars, 0);
    EXPECT_GT(report.timeline.back().visitorsServed, 0);

    watch->Report()->AddStuck(12.5, "Level/Reception", "no money for a minute");
    ASSERT_TRUE(watch->Finish()) << err.str();
    const platform::FileRead file = platform::ReadFile(_dir / "run.json", 1u << 24);
    ASSERT_TRUE(file.ok) << file.error;
    const std::optional<Game::ReportData> read = Game::ReportFromJson(file.text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, report);
    ASSERT_EQ(read->stuck.size(), 1u);
    EXPECT_EQ(read->stuck[0].why, "no money for a minute");
    EXPECT_TRUE(std::filesystem::exists(_dir / "run.svg")) << "the plot beside it";
    EXPECT_FALSE(std::filesystem::exists(_dir / "run.json.tmp"));
}

} // namespace
} // namespace app
