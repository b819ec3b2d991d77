// The gameplay level as a run reads it: a level that builds but can't make a game (no installer,
// no spawn point, settings out of reach or naming no player) is refused with its one error, and
// a good one builds a scene whose keeper starts at the spawn point, turned as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>

#include "core/ComponentRegistry.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/level/GameLevel.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelInstaller.h"
#include "game/player/Player.h"
#include "game/ui/CameraController.h"

namespace Game::testing {
namespace {

// Writes a level and its settings into a scratch folder, reads them with ReadGameLevel, and checks
// either the error or the scene built from the result. Level and Installer compose the JSON from
// parts, so that a case can leave out or spoil one thing and keep the rest valid. The scene test
// registers the game's components in a fresh engine, loads the level there and runs one frame
// before it looks for the player. The settings text here is the valid one, used wherever the fault
// lies elsewhere.
const char* const kSettings = R"({"PlayerPrefab": "Player", "StarsForLevels": [10, 25]})";

// `settings` is the file name written into the level, and `installer` is the text inside the Level
// object's component list: empty text gives no installer, and two texts joined by a comma give
// two. Level is turned 30 degrees about y and its child Spawn another 60, so Spawn faces 90
// degrees in the world. Rig and Screen are roots copied from templates.
std::string Level(const std::string& settings, const std::string& installer)
{
    return R"({"settings": ")" + settings + R"(", "objects": [
        {"name": "Level", "parent": null, "position": [1, 0, 1], "rotation": [0, 30, 0], "active": true,
         "components": [)" + installer + R"(]},
        {"name": "Zoo", "parent": "Level", "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true,
         "components": [{"type": "ZooInfo"}]},
        {"name": "Spawn", "parent": "Level", "position": [3, 0, -4], "rotation": [0, 60, 0], "active": true},
        {"name": "Rig", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true, "look": {"template": "CameraRig"}},
        {"name": "Screen", "parent": null, "position": [0, 0, 0], "rotation": [0, 0, 0], "active": true, "look": {"template": "GameplayUI"}}]})";
}

// Writes a LevelInstaller with its four references, leaving out the field named by `without`.
// Children are referred to by their path from the root, as in "Level/Zoo", and roots by name
// alone.
std::string Installer(const std::string& without = "")
{
    std::string fields;
    for (const auto& [field, path] : {std::pair{"_uiManager", "Screen"}, std::pair{"_cameraController", "Rig"},
                                      std::pair{"_zooInfo", "Level/Zoo"},
                                      std::pair{"_playerSpawnPoint", "Level/Spawn"}}) {
        // `without` is a std::string, so this compares the text and not two pointers.
        if (field == without) continue;
        // The separator goes before each field except the first one written, so leaving out
        // _uiManager, which heads the list, leaves no stray comma in the JSON.
        fields += std::string(fields.empty() ? "" : ", ") + "\"" + field + "\": \"" + path + "\"";
    }
    return R"({"type": "LevelInstaller", "fields": {)" + fields + "}}";
}

const std::string kInstaller = Installer();

class GameLevelTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder. Tests
    // within one process use the same path in turn.
    GameLevelTest() : _dir(std::filesystem::temp_directory_path() / ("game-level-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(_dir);
    }
    // Takes the written files along with the folder, so the next test starts from an empty one.
    ~GameLevelTest() override { std::filesystem::remove_all(_dir); }

    // Reads a level with the given texts as zoo.json and s.json. Empty `settings` means that no
    // settings file exists at all, which is not the same as a file with bad content.
    GameLevelRead Read(const std::string& level, const std::string& settings)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // ReadGameLevel opens the file.
        std::ofstream(_dir / "zoo.json", std::ios::trunc) << level;
        // The cases share one folder, so the settings left by the case before must go, or
        // "settings missing" would find them.
        std::filesystem::remove(_dir / "s.json");
        if (!settings.empty()) std::ofstream(_dir / "s.json") << settings;
        return ReadGameLevel(_dir / "zoo.json", GameLevelCatalogue());
    }

    // Errors name a file by the full path that was read, so the expected texts need the folder
    // too.
    std::string File(const char* name) const { return (_dir / name).string(); }

    std::filesystem::path _dir;
};

TEST_F(GameLevelTest, ALevelThatCantMakeAGame_GivesItsOneError)
{
    // One faulty input and how its error must begin. `kind` only labels a failure.
    struct Case {
        const char* kind;
        std::string level;
        std::string settings;
        // The beginning of the message, not all of it: "settings missing" is checked up to "can't
        // be opened: " and whatever reason follows is left open.
        std::string error;
    };
    // Each case spoils one thing. The error names the file at fault, so a wrong PlayerPrefab is
    // reported against s.json, while a settings name that leads out of the folder is reported
    // against zoo.json.
    const Case cases[] = {
        {"no installer", Level("s.json", ""), kSettings, File("zoo.json") + ": the level has no LevelInstaller"},
        {"two installers", Level("s.json", kInstaller + ", " + kInstaller), kSettings,
         File("zoo.json") + ": Level: the level has 2 LevelInstallers"},
        {"no UI manager", Level("s.json", Installer("_uiManager")), kSettings,
         File("zoo.json") + ": Level: LevelInstaller._uiManager: not set"},
        {"no camera controller", Level("s.json", Installer("_cameraController")), kSettings,
         File("zoo.json") + ": Level: LevelInstaller._cameraController: not set"},
        {"no zoo registry", Level("s.json", Installer("_zooInfo")), kSettings,
         File("zoo.json") + ": Level: LevelInstaller._zooInfo: not set"},
        {"no spawn point", Level("s.json", Installer("_playerSpawnPoint")), kSettings,
         File("zoo.json") + ": Level: LevelInstaller._playerSpawnPoint: not set"},
        {"settings in another folder", Level("../s.json", kInstaller), kSettings,
         File("zoo.json") + ": settings: '../s.json' is not a file name beside the level"},
        {"settings missing", Level("s.json", kInstaller), "", File("s.json") + ": can't be opened: "},
        {"settings not JSON", Level("s.json", kInstaller), "{", File("s.json") + ": "},
        {"no such player template", Level("s.json", kInstaller), R"({"PlayerPrefab": "Nobody", "StarsForLevels": []})",
         File("s.json") + ": PlayerPrefab: no template 'Nobody' with a Player on its root"},
        {"a template without a Player", Level("s.json", kInstaller), R"({"PlayerPrefab": "PaperRoll", "StarsForLevels": []})",
         File("s.json") + ": PlayerPrefab: no template 'PaperRoll' with a Player on its root"},
        {"a bad level", "[]", kSettings, File("zoo.json") + ": expected object, found array"},
    };
    for (const Case& c : cases) {
        const GameLevelRead read = Read(c.level, c.settings);
        EXPECT_FALSE(read.level) << c.kind;
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with the expected text.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.kind << ": " << read.error;
    }
    // With the level file gone, the same call must report that it can't be opened. Given the
    // folder itself, it must report that instead, and there the whole message is compared.
    std::filesystem::remove(_dir / "zoo.json");
    EXPECT_EQ(ReadGameLevel(_dir / "zoo.json", GameLevelCatalogue()).error.rfind(File("zoo.json") + ": can't be opened: ", 0), 0u);
    EXPECT_EQ(ReadGameLevel(_dir, GameLevelCatalogue()).error, _dir.string() + ": is a folder, not a file");
}

TEST_F(GameLevelTest, TheBuiltScene_StartsTheKeeperAtTheSpawnPointTurnedAsItIs_WithTheSettingsBound)
{
    // Declared before the engine and so destroyed after it: the scene's build function below holds
    // a reference to this result.
    const GameLevelRead read = Read(Level("s.json", kInstaller), kSettings);
    ASSERT_TRUE(read.level) << read.error;

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    // The level names its component types by text, so this world's registry has to know them
    // before the scene is built.
    GameLevelCatalogue().registerComponents(world.ComponentTypes());
    world.RegisterScene("Level", [&](platform::SceneBuild& build) { BuildGameLevel(build, *read.level, GameLevelCatalogue()); });
    world.LoadScene("Level");
    engine.Frame();

    const platform::SceneObject* spawn = world.Find("Level/Spawn");
    ASSERT_NE(spawn, nullptr);
    // Players are counted under each root, so a second one elsewhere in the scene would show, not
    // just a missing one.
    size_t players = 0;
    const Player* player = nullptr;
    for (const platform::SceneObject* root : world.Roots()) {
        for (Player* found : root->GetComponentsInChildren<Player>(true)) {
            player = found;
            ++players;
        }
    }
    ASSERT_EQ(players, 1u);
    EXPECT_LT(glm::distance(player->Owner().Position(), spawn->Position()), 1e-3f);
    // 90 degrees in all, 30 of the level's and 60 of the spawn point's own.
    EXPECT_GT(std::abs(glm::dot(player->Owner().Rotation(), spawn->Rotation())), 0.9999f);
    // Checks the spawn point against a fixed angle, since the line above would also pass if player
    // and spawn point shared a wrong one. The dot product of two unit quaternions is the cosine of
    // half the angle between them, so 0.9999 allows about 1.6 degrees. The absolute value is
    // needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(spawn->Rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)))), 0.9999f);

    const LevelInstaller* installer = world.Find("Level")->GetComponent<LevelInstaller>();
    // The rig follows the keeper from its default camera; the controller and screen are the ones bound.
    const CameraController* cameras = installer->_cameraController.Get();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->LiveCamera(), nullptr);
    EXPECT_EQ(cameras->LiveCamera(), cameras->_defaultVC.Get());
    EXPECT_EQ(cameras->LiveCamera()->follow.Get(), &player->Owner());
    EXPECT_EQ(&installer->_cameraController.Get()->Owner(), world.Find("Rig"));
    EXPECT_EQ(&installer->_uiManager.Get()->Owner(), world.Find("Screen"));
    ASSERT_NE(installer->_levelSettings, nullptr);
    EXPECT_EQ(installer->_levelSettings->StarsForLevels, (std::vector<int>{10, 25}));
    // The settings hold the name as text; once read, it is a reference to the Player on the
    // template's root.
    EXPECT_EQ(installer->_levelSettings->PlayerPrefab.Get()->Owner().Name(), "Player");
}

} // namespace
} // namespace Game::testing
