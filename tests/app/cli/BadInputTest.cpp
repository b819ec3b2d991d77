// The zoo executable given bad input: files that are no script, sound libraries with links that
// loop or clips past the memory budget. Each run ends with a message naming the file and a
// status a script can read (2 for a run refused), or runs on without what it had to leave out;
// never an abort.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunningProcess;
using testing_support::ZooExecutable;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-bad-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // A copy of the game's data files that a test may spoil; its audio folder.
    std::filesystem::path CopyOfAssets()
    {
        const std::filesystem::path assets = std::filesystem::path(ZooExecutable()).parent_path() / "assets";
        std::filesystem::copy(assets, _dir / "assets", std::filesystem::copy_options::recursive);
        return _dir / "assets";
    }
    // The executable with less address space than the inputs here would take if read or made
    // whole, so a fault shows as a failed run, not as a machine out of memory. The address
    // sanitizer's shadow memory needs more address space than any such limit leaves.
    // Under it the runs go without the limit, and a case that needs the limit to show its fault
    // checks only how the run ended. A run that hangs (waiting on a FIFO, say) is killed and fails instead of holding up the suite.
    ProcessResult Zoo(const std::vector<std::string>& arguments, size_t addressSpace = kAddressSpace)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)addressSpace;
        return RunningProcess(ZooExecutable(), arguments).Wait(kTimeout);
#else
        std::vector<std::string> limited = {"--as=" + std::to_string(addressSpace), ZooExecutable()};
        limited.insert(limited.end(), arguments.begin(), arguments.end());
        return RunningProcess("/usr/bin/prlimit", limited).Wait(kTimeout);
#endif
    }

    static constexpr size_t kAddressSpace = size_t{600} << 20;
    static constexpr std::chrono::seconds kTimeout{120};

    std::filesystem::path _dir;
};

TEST_F(BadInput, Scenario_ThatIsNoReadableFileOfAScriptsSize_Exits2NamingItAndWhy)
{
    const std::filesystem::path fifo = _dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path loop = _dir / "loop.txt";
    std::filesystem::create_symlink(loop, loop);
    const std::filesystem::path big = _dir / "big.txt";
    std::ofstream(big) << std::string(5 << 20, '#'); // a comment line, but 5 MB of it
    struct Case {
        std::filesystem::path scenario;
        std::string why;
    };
    const Case cases[] = {
        {_dir, "it is a folder, not a file"},
        {"/dev/zero", "it is not a regular file"},
        {fifo, "it is not a regular file"}, // refused, not waited on for a writer
        {_dir / "missing.txt", "it can't be opened: No such file or directory"},
        {loop, "it can't be opened: Too many levels of symbolic links"},
        {_dir / "missing.txt" / "x", "it can't be opened: No such file or directory"},
        {big / "x", "it can't be opened: Not a directory"},
        {big, "it is larger than the 4194304 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario.string());
        const ProcessResult result = Zoo({"--headless", "--scenario", c.scenario.string()});
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("zoo: can't read the scenario " + c.scenario.string() + ": " + c.why), std::string::npos)
            << result.err;
    }
}

TEST_F(BadInput, AudioFolder_WithLinksThatLoop_RunsOnWithOneErrorNamingTheLibraryFile)
{
    const std::filesystem::path audio = CopyOfAssets() / "audio";
    std::filesystem::create_symlink(audio / "SoundDesigns_Loop.json", audio / "SoundDesigns_Loop.json");
    std::filesystem::create_symlink(audio / "loop", audio / "loop"); // no library file's name: left alone
    std::filesystem::create_directory_symlink(audio, audio / "Back");

    const ProcessResult result = Zoo({"--headless", "--frames", "30", "--assets-dir", (audio.parent_path()).string()});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string error = (audio / "SoundDesigns_Loop.json").string() + ": can't be opened: Too many levels of symbolic links";
    EXPECT_EQ(Count(result.err, error), 1u) << result.err;
    EXPECT_EQ(Count(result.err, "[error]"), 1u) << "the game's own clips all load\n" << result.err;
}

TEST_F(BadInput, SoundLibrary_PastItsMemoryBudget_RunsOnWithoutTheClipsPastIt_OneErrorEach)
{
    // 40 tracks of two minutes: 20 MB of samples each, 800 MB together, past the 256 MB budget
    // after 12, and more than the run's address space. Mostly rests, so making the ones that fit
    // costs little time.
    const std::filesystem::path audio = CopyOfAssets() / "audio";
    constexpr int kTracks = 40;
    std::string designs = R"({"tracks": [)";
    for (int i = 0; i < kTracks; ++i) {
        designs += (i ? ", " : "") + std::string(R"({"name": "Long)") + std::to_string(i) +
                   R"(", "tempo": 60, "voices": [{"notes": "C4 -:64 -:55"}]})";
    }
    std::ofstream(audio / "SoundDesigns_Long.json") << designs << "]}";

    const ProcessResult result = Zoo({"--headless", "--frames", "30", "--assets-dir", audio.parent_path().string()});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Count(result.err, "[error]"), 28u) << result.err;
    EXPECT_EQ(Count(result.err, "MB left of the library's 256.0 MB; left out"), 28u) << result.err;
    for (int i = 0; i < kTracks; ++i) {
        const std::string line = "SoundDesigns_Long.json: track \"Long" + std::to_string(i) + "\": its samples need 20.2 MB";
        EXPECT_EQ(Count(result.err, line), i < 12 ? 0u : 1u) << line;
    }
}

TEST_F(BadInput, SoundLibraryFile_WhoseTreeNeedsMoreMemoryThanThereIs_IsOneErrorNamingIt_TheGameRunsOn)
{
    // Within the 16 MB a library file may have, 7.8 million numbers: their tree takes well over
    // 300 MB, more than the 250 MB the run has; the game itself needs less than 60 MB. The
    // member is none the loader reads, so a tree that could be made would be no problem at all.
    // Under the address sanitizer, which runs without the limit, only the run's end is checked.
    const std::filesystem::path audio = CopyOfAssets() / "audio";
    std::string numbers(15 << 20, '0');
    for (size_t i = 1; i < numbers.size(); i += 2) numbers[i] = ',';
    std::ofstream(audio / "SoundDesigns_Huge.json") << R"({"padding": [)" << numbers << "0]}";

    const ProcessResult result = Zoo({"--headless", "--frames", "30", "--assets-dir", audio.parent_path().string()},
                                     size_t{250} << 20);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0) << result.err;
#if !defined(__SANITIZE_ADDRESS__)
    const std::string error = (audio / "SoundDesigns_Huge.json").string() + ": not enough memory to read it; left out";
    EXPECT_EQ(Count(result.err, error), 1u) << result.err;
    EXPECT_EQ(Count(result.err, "[error]"), 1u) << "the game's own clips all load\n" << result.err;
#endif
}

} // namespace
