// `zoo --reset-progress` on a store seeded with settings and progress: the real executable clears
// the progress and keeps the settings (with --yes), refuses without a terminal to ask on, answers
// a prompt on a pseudo-terminal, and leaves a store it cannot write as it was.
#include <gtest/gtest.h>

#include <poll.h>
#include <sqlite3.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ResetProgress.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

// What the store holds: each key with its value as text.
using Stored = std::map<std::string, std::string>;

// Seeds a preferences store with settings and progress, runs the reset in different ways and
// compares the whole store afterwards with what should be left. Values are held as text in maps,
// so one comparison shows both lost and surplus keys. Write and Read open the store themselves and
// close it again on return, so the executable has the file to itself in between. Most tests start
// the real executable, on a pseudo-terminal where it has to ask, and one calls the command's
// function directly with string streams.
const Stored kSettings{{"AudioSettingsManager.IsMusicMuted", "1"},
                       {"AudioSettingsManager.MasterVolume", "0.5"},
                       {"Tovrin.VibroManager.Enabled", "0"}};
// The sizes of these two sets appear in the expected messages, 5 progress keys and 3 settings, so
// adding a key here means changing those texts too.
const Stored kProgress{{"Money", "1234"},
                       {"BuyingZone_1_currentCost", "0"},
                       {"hotel_stars_count", "33"},
                       {"tutorial_toilet_complete", "1"},
                       {"Aviary_2_savedState", "2"}};

// Takes `a` by value, so the constants stay as they are. On a shared key insert would keep the
// value from `a`, but the two sets have no key in common.
Stored Merged(Stored a, const Stored& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// The output of a process on a pseudo-terminal, answering `answer` once it has asked.
struct TerminalRun {
    // Stays -1 when the process could not be started, and is also -1 when a signal ended it.
    int exitCode = -1;
    std::string output;
};

// Forks a child whose input and output are a new pseudo-terminal, collects what it prints and
// types the answer once the prompt has appeared. Standard output and error arrive mixed in one
// text, as on a real screen.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, const std::string& answer)
{
    std::vector<std::string> strings{ZooExecutable()};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only after the last insert, since growing the vector would move the
    // strings. `strings` has to outlive the execv call, and the list must end with a null pointer.
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it inherited from the test process.
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    bool answered = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{master, POLLIN, 0};
        // Waits at most 200 ms at a time, so the 30 second deadline is still checked when the
        // child prints nothing.
        if (poll(&fd, 1, 200) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(master, buffer, sizeof buffer);
        // On Linux, reading the master side fails with EIO once the child's side is closed, so a
        // negative result is the normal end here and not an error.
        if (n <= 0) break; // the child has closed the terminal
        run.output.append(buffer, static_cast<size_t>(n));
        // Searches all the output so far, because the prompt may arrive split over two reads. The
        // flag keeps the answer from being sent again when more output follows.
        if (!answered && run.output.find("[y/N]") != std::string::npos) {
            const std::string line = answer + "\n";
            answered = write(master, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        }
    }
    // Closing the master hangs up the terminal. A child still running after the deadline gets
    // SIGHUP from that, which by default ends it, before waitpid blocks.
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ResetProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(_dir);
        Write(Merged(kSettings, kProgress));
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // A dot in the text decides the type: "0.5" is stored as a float, "1234" as an int. Keys
    // already in the store but not in `values` are left there.
    void Write(const Stored& values) const
    {
        platform::Log log;
        platform::PrefsStore store(log);
        ASSERT_TRUE(store.OpenFile(File()));
        for (const auto& [key, value] : values) {
            if (value.find('.') != std::string::npos) {
                store.SetFloat(key, std::stof(value));
            } else {
                store.SetInt(key, std::stoi(value));
            }
        }
        ASSERT_TRUE(store.Commit());
    }

    // Turns the stored values back into the text form used by the constants. 0.5 is exact in
    // binary, so it prints as "0.5" again; a value that is neither int nor float is skipped.
    Stored Read() const
    {
        platform::Log log;
        platform::PrefsStore store(log);
        EXPECT_TRUE(store.OpenFile(File()));
        Stored values;
        for (const auto& [key, value] : store.Snapshot()) {
            if (const int* i = std::get_if<int>(&value)) {
                values[key] = std::to_string(*i);
            } else if (const float* f = std::get_if<float>(&value)) {
                std::ostringstream text;
                text << *f;
                values[key] = text.str();
            }
        }
        return values;
    }

    std::filesystem::path File() const { return _dir / "prefs.sqlite"; }

    const std::filesystem::path _dir =
        std::filesystem::temp_directory_path() / ("zoo-reset-progress-" + std::to_string(getpid()));
};

TEST_F(ResetProgress, TheExecutable_ClearsTheProgressAndKeepsTheSettings_OrLeavesAllAsItWas)
{
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        int exitCode;
        bool cleared;
        const char* says;
    };
    // The first two cases are the same command with its flags swapped, and each checks a different
    // part of the message. The other three are refused as wrong usage with exit code 2 and must
    // leave all eight keys in place.
    const Case cases[] = {
        {"with --yes", {"--reset-progress", "--yes"}, 0, true, "cleared 5 progress keys"},
        {"the flags the other way round", {"--yes", "--reset-progress"}, 0, true, "kept 3 settings"},
        {"no terminal to ask on", {"--reset-progress"}, 2, false, "add --yes"},
        {"with a run's flag", {"--reset-progress", "--yes", "--frames", "3"}, 2, false, "goes only with"},
        {"--yes alone", {"--yes", "--headless", "--frames", "1"}, 2, false, "--yes goes with --reset-progress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, as the one before may have cleared the progress.
        Write(Merged(kSettings, kProgress));
        std::vector<std::string> arguments = c.flags;
        arguments.insert(arguments.end(), {"--data-dir", _dir.string()});
        const ProcessResult result = RunProcess(ZooExecutable(), arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos) << result.out << result.err;
        EXPECT_EQ(Read(), c.cleared ? kSettings : Merged(kSettings, kProgress));
    }
}

TEST_F(ResetProgress, OnATerminal_OnlyYesClears)
{
    struct Case {
        const char* answer;
        int exitCode;
        bool cleared;
    };
    // An empty answer counts as no, the capital N of the prompt. " YES " shows that case and
    // surrounding spaces don't matter, while "yes please" shows that the whole answer must match.
    for (const Case& c : {Case{"n", 1, false}, Case{"", 1, false}, Case{"yes please", 1, false}, Case{"y", 0, true},
                          Case{" YES ", 0, true}}) {
        SCOPED_TRACE(std::string("answered '") + c.answer + "'");
        Write(Merged(kSettings, kProgress));
        const TerminalRun run = RunOnTerminal({"--reset-progress", "--data-dir", _dir.string()}, c.answer);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find("[y/N]"), std::string::npos) << run.output;
        EXPECT_EQ(Read(), c.cleared ? kSettings : Merged(kSettings, kProgress));
    }
}

TEST_F(ResetProgress, APromptThatReadsNothing_ClearsNothing)
{
    // An empty stream is at its end on the first read, so no line arrives at all, unlike the empty
    // answer above, which still sends a newline. Both give exit code 1.
    std::istringstream closed;
    std::ostringstream out, err;
    EXPECT_EQ(app::ResetProgressCommand(File(), false, {closed, true}, out, err), 1);
    EXPECT_EQ(Read(), Merged(kSettings, kProgress));
}

TEST_F(ResetProgress, NoStore_NothingIsMade)
{
    // Undoes the store that SetUp has just written. Having nothing to clear counts as success, and
    // the run must not create an empty store on the way.
    std::filesystem::remove_all(_dir);
    const ProcessResult result = RunProcess(ZooExecutable(), {"--reset-progress", "--yes", "--data-dir", _dir.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("nothing to clear"), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ResetProgress, AStoreItCannotWrite_OneErrorAndNothingCleared)
{
    // Another program holds the store's write lock the whole time (as root, a read-only file
    // would still be written).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, whereas a plain BEGIN would wait until the first read or
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ProcessResult result = RunProcess(ZooExecutable(), {"--reset-progress", "--yes", "--data-dir", _dir.string()});
    // The lock has to be released before Read opens the same file below.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.err.find("nothing was cleared"), std::string::npos) << result.err;
    // Standard output must not claim any clearing; the word may appear only in the error text
    // checked above.
    EXPECT_EQ(result.out.find("cleared"), std::string::npos) << result.out;
    EXPECT_EQ(Read(), Merged(kSettings, kProgress));
}

} // namespace
