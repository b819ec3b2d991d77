#pragma once
// Runs a program with an argument vector (no shell) and collects its exit and output.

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

// The zoo executable under test (ZOO_EXE, set by the build).
std::string ZooExecutable();

// The zoo executable in a window on a virtual display of its own (1280 x 720); false from
// HaveXvfb when xvfb-run is not installed (tools/setup-debian.sh test installs it).
bool HaveXvfb();
ProcessResult RunZooInXvfb(const std::vector<std::string>& zooArguments);

} // namespace testing_support
