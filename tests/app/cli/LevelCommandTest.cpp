// `zoo level check` and `zoo level rename` as an author runs them: exit 0 when fine, 2 for a bad
// level or command, and a rename that leaves a bad file untouched.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// Runs the level subcommands of the zoo executable on files and checks the exit code, the exact
// output and the bytes left behind. Most tests hand a level's text to the fixture, which writes it
// to a temporary file, runs one command on it and leaves the file for the test to read back. The
// shipped level is only read or copied, so a command that rewrites its file can't alter it. One
// test instead starts the game itself on a copied assets folder with a broken level.
std::string ReadAll(const std::filesystem::path& file)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The process id in the name keeps test processes running side by side apart. GoogleTest builds a
// new fixture for each test, so the destructor removes the file after each one, and removing a
// file that was never written does no harm.
class LevelCommandTest : public ::testing::Test {
protected:
    LevelCommandTest() : _file(std::filesystem::temp_directory_path() / ("level-" + std::to_string(::getpid()) + ".json")) {}
    ~LevelCommandTest() override { std::filesystem::remove(_file); }

    // Replaces whatever the file held before, so each call starts from exactly `text`. The
    // temporary stream closes at the end of its statement, which puts the text on disk before the
    // process starts.
    ProcessResult RunLevel(const std::string& command, const std::string& text)
    {
        std::ofstream(_file, std::ios::trunc) << text;
        return RunProcess(ZooExecutable(), {"level", command, _file.string()});
    }

    std::filesystem::path _file;
};

// Builds a level with a root named Level and two children under it, each with one component. The
// names go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string Level(const std::string& first, const std::string& second)
{
    auto object = [](const std::string& name) {
        return "{\"name\": \"" + name + "\", \"parent\": \"Level\", \"position\": [0, 0, 0], \"rotation\": [0, 0, 0], "
               "\"active\": true, \"components\": [{\"type\": \"SaveableObjectsHelper\"}]}";
    };
    return "{\"settings\": \"s.json\", \"objects\": [{\"name\": \"Level\", \"parent\": null, \"position\": [0, 0, 0], "
           "\"rotation\": [0, 0, 0], \"active\": true}, " +
           object(first) + ", " + object(second) + "]}";
}

TEST_F(LevelCommandTest, TheShippedLevel_PassesCheck)
{
    const std::filesystem::path shipped = std::filesystem::path(ZooExecutable()).parent_path() / "assets/levels/zoo.json";
    const ProcessResult result = RunProcess(ZooExecutable(), {"level", "check", shipped.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "No objects with the same names were found\n");
}

// The shipped level is kept as the tools leave it: every saved object already carries its name
// and the registry already lists every aviary and toilet room, so running them changes nothing.
TEST_F(LevelCommandTest, TheShippedLevel_IsAlreadyRenamedAndItsRoomsFilled)
{
    const std::filesystem::path shipped = std::filesystem::path(ZooExecutable()).parent_path() / "assets/levels/zoo.json";
    const std::string text = ReadAll(shipped);
    const ProcessResult renamed = RunLevel("rename", text);
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(renamed.out, "0 objects renamed\n");
    EXPECT_EQ(ReadAll(_file), text);
    // Started directly and not through RunLevel, which would write the file anew: this way the
    // second tool works on what the first one left.
    const ProcessResult filled = RunProcess(ZooExecutable(), {"level", "fill-rooms", _file.string()});
    EXPECT_EQ(filled.exitCode, 0) << filled.err;
    EXPECT_EQ(filled.out, "Level/Zoo: rooms already listed, left as it is\n1 registries filled\n");
    EXPECT_EQ(ReadAll(_file), text);
}

TEST_F(LevelCommandTest, ABadLevel_ExitsTwoAndRenameLeavesTheFileAsItWas)
{
    // The object has no parent key at all. That differs from a null parent, which is how a root
    // object is written.
    const std::string bad = "{\"settings\": \"s.json\", \"objects\": [{\"name\": \"A\"}]}";
    for (const char* command : {"check", "rename"}) {
        const ProcessResult result = RunLevel(command, bad);
        EXPECT_EQ(result.exitCode, 2) << command;
        // The search starts at the colon because the text before it depends on the temporary
        // file's name.
        EXPECT_NE(result.err.find(": objects[0] 'A': parent: missing"), std::string::npos) << result.err;
        EXPECT_EQ(ReadAll(_file), bad) << command;
    }
}

TEST_F(LevelCommandTest, ABadGameLevel_EndsTheRunWithItsOneErrorBeforeAnythingRuns)
{
    const std::filesystem::path assets = std::filesystem::path(ZooExecutable()).parent_path() / "assets";
    const std::filesystem::path copy = _file.parent_path() / ("assets-" + std::to_string(::getpid()));
    // The whole folder is copied because the game is pointed at a complete assets folder, of which
    // only the level is then changed.
    std::filesystem::copy(assets, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = copy / "levels" / "zoo.json";
    std::string text = ReadAll(level);
    const std::string installer = "\"type\": \"LevelInstaller\"";
    // Without this check, a missing installer would make the replace below throw std::out_of_range
    // instead of failing with a clear line.
    ASSERT_NE(text.find(installer), std::string::npos);
    text.replace(text.find(installer), installer.size(), "\"type\": \"Nope\"");
    std::ofstream(level, std::ios::trunc) << text;

    // The second run asks for the Empty scene and must fail just the same, so the level is checked
    // whichever scene is to start.
    for (const std::vector<std::string>& run : {std::vector<std::string>{"--headless", "--frames", "5"},
                                                std::vector<std::string>{"--headless", "--scene", "Empty", "--frames", "5"}}) {
        std::vector<std::string> arguments = run;
        arguments.insert(arguments.end(), {"--assets-dir", copy.string()});
        const ProcessResult result = RunProcess(ZooExecutable(), arguments);
        EXPECT_EQ(result.exitCode, 2);
        // Compares the whole error output, so a second message or any log line beside the one
        // error fails the test. Components count from zero: the installer is the second one on
        // Level.
        EXPECT_EQ(result.err, "zoo: " + level.string() + ": Level: components[1].type: unknown component 'Nope'\n");
    }
    std::filesystem::remove_all(copy);
}

TEST_F(LevelCommandTest, AnUnknownLevelCommand_ExitsTwo_HelpShowsTheUsage)
{
    const ProcessResult help = RunProcess(ZooExecutable(), {"level", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, "usage: zoo level rename FILE | zoo level check FILE | zoo level fill-rooms FILE | zoo level setup-cash FILE\n");

    // The command's name is what gets refused here, so the level's content plays no part. Help
    // prints its usage to standard output with exit code 0, while this usage goes to the error
    // output with 2.
    const ProcessResult result = RunLevel("shuffle", Level("A", "B"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage: zoo level"), std::string::npos) << result.err;
}

} // namespace
