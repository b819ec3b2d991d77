// The zoo executable given bad data: an assets folder it can't read, a level, a level's settings
// or a sound library with a bad field, a data folder that is no folder, a store of another
// application, a store on a read-only or a full disk. Each run tells it in one error naming the
// file and the place, ends with a status a script can read (2: refused before anything ran;
// 3: ran, but its progress is not on disk), and never costs the player's progress.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Replace(const fs::path& file, const std::string& from, const std::string& to)
{
    std::string text = ReadBytes(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The lines of standard error that report a problem: the run's own ("zoo: ...") and the log's.
std::vector<std::string> Problems(const std::string& err)
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("zoo: ") || line.starts_with("[error]") || line.starts_with("[warning]")) lines.push_back(line);
    }
    return lines;
}

class BadData : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = fs::temp_directory_path() /
               ("zoo-data-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(_dir / "assets", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(_dir);
    }

    std::string Script(const std::string& name, const std::string& text)
    {
        std::ofstream(_dir / name) << text;
        return (_dir / name).string();
    }
    // A copy of the game's data files that a test may spoil.
    fs::path CopyOfAssets()
    {
        fs::copy(fs::path(ZooExecutable()).parent_path() / "assets", _dir / "assets", fs::copy_options::recursive);
        return _dir / "assets";
    }
    ProcessResult Zoo(const std::vector<std::string>& arguments) { return RunProcess(ZooExecutable(), arguments); }
    // A store in `data` with the player's progress in it, as a run leaves it.
    void MakeStore(const fs::path& data)
    {
        const std::string play = Script("play.scenario", "prefs set int Money 4321\nframes 2\n");
        ASSERT_EQ(Zoo({"--headless", "--data-dir", data.string(), "--scenario", play}).exitCode, 0);
    }
    // Runs a script that checks the progress MakeStore left; 0 when it is there.
    int ProgressThere(const fs::path& data)
    {
        const std::string check = Script("check.scenario", "expect prefs int Money == 4321\n");
        return Zoo({"--headless", "--data-dir", data.string(), "--scenario", check}).exitCode;
    }

    fs::path _dir;
};

TEST_F(BadData, Refused_OneErrorNamingTheFileAndThePlace_Exit2_TheStoreUntouched)
{
    const fs::path data = _dir / "data";
    MakeStore(data);
    const std::string store = ReadBytes(data / "prefs.sqlite");
    const fs::path file = _dir / "a-file";
    std::ofstream(file) << "not a folder";

    struct Case {
        std::string name;
        std::function<void(const fs::path& assets)> spoil; // on a fresh copy of the assets
        std::vector<std::string> dataDir;                  // --data-dir and its value
        std::string error;                                 // the one error line starts so
    };
    const fs::path assets = _dir / "assets";
    const std::vector<Case> cases = {
        {"the level, a field of the wrong kind",
         [](const fs::path& a) { Replace(a / "levels/zoo.json", R"("position": [0, 0, -4])", R"("position": [0, "x", -4])"); },
         {"--data-dir", data.string()},
         "zoo: " + (assets / "levels/zoo.json").string() + ": Level/Points/PlayerSpawn: position: "},
        {"the level's settings, a field of the wrong kind",
         [](const fs::path& a) { Replace(a / "levels/zoo.settings.json", R"("StarsForLevels": [)", R"("StarsForLevels": ["many", )"); },
         {"--data-dir", data.string()},
         "zoo: " + (assets / "levels/zoo.settings.json").string() + ": StarsForLevels"},
        {"the level, not JSON",
         [](const fs::path& a) { Replace(a / "levels/zoo.json", R"("objects")", R"("objects)"); },
         {"--data-dir", data.string()},
         "zoo: " + (assets / "levels/zoo.json").string() + ": "},
        {"the assets folder, without its levels",
         [](const fs::path& a) { fs::remove_all(a / "levels"); },
         {"--data-dir", data.string()},
         "zoo: " + (assets / "levels/zoo.json").string() + ": can't be opened: No such file or directory"},
        {"a data folder that is a file", [](const fs::path&) {}, {"--data-dir", file.string()},
         "zoo: --data-dir " + file.string() + " is not a folder"},
        {"a data folder inside a file", [](const fs::path&) {}, {"--data-dir", (file / "zoo").string()},
         "zoo: --data-dir " + (file / "zoo").string() + " can't be made: " + file.string() + " is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(assets);
        c.spoil(CopyOfAssets());
        std::vector<std::string> arguments = {"--headless", "--frames", "5", "--assets-dir", assets.string()};
        arguments.insert(arguments.end(), c.dataDir.begin(), c.dataDir.end());

        const ProcessResult result = Zoo(arguments);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        const std::vector<std::string> problems = Problems(result.err);
        ASSERT_EQ(problems.size(), 1u) << result.err;
        EXPECT_TRUE(problems[0].starts_with(c.error)) << problems[0];
        EXPECT_EQ(ReadBytes(data / "prefs.sqlite"), store);
        EXPECT_EQ(ReadBytes(file), "not a folder");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "nothing beside the store";
}

TEST_F(BadData, AssetsFolderMissingOrUnreadable_IsOneErrorNamingIt_Exit2)
{
    // The game's own folder beside a copy of the executable that has none.
    fs::create_directories(_dir / "bin");
    fs::copy_file(ZooExecutable(), _dir / "bin/zoo");
    const ProcessResult missing = RunProcess((_dir / "bin/zoo").string(), {"--headless", "--frames", "1"});
    EXPECT_EQ(missing.exitCode, 2) << missing.err;
    ASSERT_EQ(Problems(missing.err).size(), 1u) << missing.err;
    EXPECT_EQ(Problems(missing.err)[0],
              "zoo: can't read the game's data folder " + (_dir / "bin/assets").string() +
                  ": No such file or directory (--assets-dir DIR names another)");

    // A folder its user may not read. Root reads through file modes, so then the run is made as
    // another user.
    const fs::path assets = CopyOfAssets();
    fs::permissions(assets, fs::perms::none);
    const std::vector<std::string> arguments = {"--headless", "--frames", "1", "--assets-dir", assets.string()};
    std::vector<std::string> asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", ZooExecutable()};
    asNobody.insert(asNobody.end(), arguments.begin(), arguments.end());
    const ProcessResult unreadable = getuid() == 0 ? RunProcess("/usr/bin/setpriv", asNobody) : Zoo(arguments);
    EXPECT_EQ(unreadable.exitCode, 2) << unreadable.err;
    ASSERT_EQ(Problems(unreadable.err).size(), 1u) << unreadable.err;
    EXPECT_EQ(Problems(unreadable.err)[0],
              "zoo: can't read the game's data folder " + assets.string() + ": Permission denied (--assets-dir DIR names another)");
}

TEST_F(BadData, SoundLibraryWithABadField_RunsOnWithOneErrorNamingTheFileAndTheEntry_ProgressKept)
{
    const fs::path assets = CopyOfAssets();
    Replace(assets / "audio/IdToSfxList_UI.json", R"("_volume": 0.6)", R"("_volume": "loud")");
    const fs::path data = _dir / "data";
    const std::string play = Script("play.scenario", "prefs set int Money 4321\nframes 2\n");

    const ProcessResult result = Zoo({"--headless", "--assets-dir", assets.string(), "--data-dir", data.string(), "--scenario", play});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> problems = Problems(result.err);
    ASSERT_EQ(problems.size(), 1u) << result.err;
    EXPECT_EQ(problems[0], "[error] Tovrin -> SFX -> " + (assets / "audio/IdToSfxList_UI.json").string() +
                               ": entry \"sk.settings.open\": _sfxElements[0]._volume: expected number, found string");
    EXPECT_EQ(ProgressThere(data), 0);
}

// Another application's database: tables of its own, none of ours.
void MakeOtherApplicationsStore(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('keep me');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(BadData, StoreOfAnotherApplication_IsMovedAsideWhole_OneErrorNamingBoth_AndAFreshStoreKeepsTheRun)
{
    const fs::path data = _dir / "data";
    MakeOtherApplicationsStore(data / "prefs.sqlite");
    const std::string theirs = ReadBytes(data / "prefs.sqlite");
    const std::string play = Script("play.scenario", "prefs set int Money 4321\nframes 2\n");

    const ProcessResult result = Zoo({"--headless", "--data-dir", data.string(), "--scenario", play});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> problems = Problems(result.err);
    ASSERT_EQ(problems.size(), 1u) << result.err;
    const std::string named = "[error] prefs: " + (data / "prefs.sqlite").string() + " is a database of another application; moved it aside to ";
    EXPECT_TRUE(problems[0].starts_with(named)) << problems[0];
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(problems[0].find(aside[0].string()), std::string::npos) << problems[0];
    EXPECT_EQ(ReadBytes(aside[0]), theirs) << "their file, byte for byte";
    EXPECT_EQ(ProgressThere(data), 0);
}

// --- Disks that can't take the store: a mount namespace of the run's own ---------------------

// Runs the zoo on a store in `data` that sits on a disk of its own (mounted in a namespace only
// the run sees): read-only, full from the start, or with room for a little and then full. The
// store's files are copied back into `data` when the run ends. Skipped where there are no mount
// namespaces.
struct DiskRun {
    bool skipped = false;
    ProcessResult result;
};

DiskRun RunOnDisk(const std::string& disk, const fs::path& data, const fs::path& mountPoint, const std::string& script)
{
    // $1 the disk, $2 the store's folder, $3 the mount point, then the zoo and its arguments.
    const std::string shell = R"(
set -u
disk="$1"; data="$2"; at="$3"; shift 3
mount -t tmpfs -o size=1m zoo-test "$at" || exit 100
cp -a "$data/." "$at/" || exit 101
case "$disk" in
  read-only) mount -o remount,ro "$at" || exit 101 ;;
  full) dd if=/dev/zero of="$at/filler" bs=4k 2>/dev/null ;;
  nearly-full) free=$(df --output=avail -B1 "$at" | tail -1); head -c $((free - 64 * 1024)) /dev/zero > "$at/filler" ;;
esac
"$@" --data-dir "$at"; status=$?
mount -o remount,rw "$at"; rm -f "$at/filler"
rm -rf "$data"; mkdir "$data"; cp -a "$at/." "$data/" || exit 101
exit $status
)";
    std::vector<std::string> arguments = {"--mount", "--propagation", "private", "/bin/sh", "-c", shell, "sh",
                                          disk, data.string(), mountPoint.string(), ZooExecutable(), "--headless", "--scenario", script};
    DiskRun run;
    run.result = RunProcess("/usr/bin/unshare", arguments);
    run.skipped = run.result.exitCode == 100 || run.result.err.starts_with("unshare: ");
    return run;
}

TEST_F(BadData, StoreOnAReadOnlyOrFullDisk_PlaysOnInMemory_SaysSoOnce_Exits3_AndKeepsTheStore)
{
    // The run plays on: its own writes read back from memory, a frame after another.
    const std::string play = Script("play-on.scenario", "expect prefs int Money == 4321\n"
                                                        "prefs set int Money 5\nframes 3\nexpect prefs int Money == 5\n");
    // A store that fills the disk while the run goes on: each value is more than the room left.
    std::string filling = "expect prefs int Money == 4321\n";
    for (int i = 0; i < 8; ++i) filling += "prefs set string Big" + std::to_string(i) + " " + std::string(40000, 'a' + i) + "\nframes 2\n";
    filling += "prefs set int Money 5\nframes 2\nexpect prefs int Money == 5\nexpect prefs string Big7 == " + std::string(40000, 'h') + "\n";
    const std::string fills = Script("fills.scenario", filling);

    struct Case {
        std::string disk;
        std::string script;
        std::string error;    // the error line holds this
        std::string lastWord; // a store that was open says at its close what it lost; "" for none
    };
    const std::vector<Case> cases = {
        {"read-only", play, "[error] prefs: changes will not be saved: ", ""},
        {"full", play, "[error] prefs: progress is not being saved: ", ""},
        {"nearly-full", fills, "[error] prefs: progress is not being saved: cannot save ", " are lost"},
    };
    const fs::path mountPoint = _dir / "disk";
    fs::create_directories(mountPoint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        const fs::path data = _dir / ("data-" + c.disk);
        MakeStore(data);

        const DiskRun run = RunOnDisk(c.disk, data, mountPoint, c.script);
        if (run.skipped) GTEST_SKIP() << "no mount namespace here: " << run.result.err;
        EXPECT_EQ(run.result.exitCode, 3) << run.result.err;
        const std::vector<std::string> problems = Problems(run.result.err);
        ASSERT_EQ(problems.size(), c.lastWord.empty() ? 1u : 2u) << run.result.err;
        EXPECT_NE(problems[0].find(c.error), std::string::npos) << problems[0];
        if (!c.lastWord.empty()) {
            EXPECT_TRUE(problems[1].ends_with(c.lastWord)) << problems[1];
        }
        EXPECT_NE(problems[0].find((mountPoint / "prefs.sqlite").string()), std::string::npos) << problems[0];
        EXPECT_EQ(ProgressThere(data), 0) << "what the store held before is still there";
    }
}

} // namespace
