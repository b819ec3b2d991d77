#pragma once
// Runs a program with an argument vector (no shell), standard input /dev/null, and collects its
// exit and output.
//   RunProcess     - runs it to its end
//   RunningProcess - starts it in the background, for tests that signal it while it runs

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;   // the exit status, or -1 when a signal ended it
    int signal = 0;      // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

class RunningProcess {
public:
    RunningProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~RunningProcess(); // kills a process still running
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    static constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();

    void Signal(int signal);
    // Waits for the end; a process still running after `timeout` is killed (SIGKILL).
    ProcessResult Wait(std::chrono::milliseconds timeout);

private:
    ProcessResult Finish(int status); // the wait status, output and error of the ended process

    std::filesystem::path _dir; // its standard output and error
    pid_t _pid = -1;
};

// The zoo executable under test (ZOO_EXE, set by the build).
std::string ZooExecutable();

// The zoo executable in a window on a virtual display of its own (1280 x 720); false from
// HaveXvfb when xvfb-run is not installed (tools/setup-debian.sh test installs it).
bool HaveXvfb();
ProcessResult RunZooInXvfb(const std::vector<std::string>& zooArguments);

} // namespace testing_support
