/*
 * Starts a program with fork and execv, its output and error going to two files in a temporary
 * directory, then reaps it and reads the files back into the result. Because these are files and
 * not pipes, a child that prints a lot never blocks waiting for a reader. _pid holds the child
 * until it is reaped and is -1 afterwards; Signal, Wait and the destructor test it first.
 */
#include "support/RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {
constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

// A file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& arguments)
    : _dir(std::filesystem::temp_directory_path() /
           ("zoo-proc-" + std::to_string(getpid()) + "-" + std::to_string(std::rand())))
{
    std::filesystem::create_directories(_dir);
    const auto outPath = _dir / "out", errPath = _dir / "err";

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers aim into argvStrings, so it must be complete before this loop: growing it later
    // could move the strings.
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    _pid = fork();
    if (_pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // No terminal on standard input, wherever the tests run: what asks a person must refuse.
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, so a program that can't be started ends with exit code
        // 127.
        _exit(127);
    }
}

RunningProcess::~RunningProcess()
{
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        // Reaping leaves no zombie, and the process is gone before its directory is removed.
        waitpid(_pid, nullptr, 0);
    }
    std::filesystem::remove_all(_dir);
}

void RunningProcess::Signal(int signal)
{
    if (_pid > 0) kill(_pid, signal);
}

ProcessResult RunningProcess::Wait(std::chrono::milliseconds timeout)
{
    if (_pid <= 0) return {};
    int status = 0;
    // Adding kForever to the clock would overflow the deadline, so this case blocks in waitpid
    // instead.
    if (timeout == kForever) {
        waitpid(_pid, &status, 0);
        return Finish(status);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(_pid, SIGKILL);
            // Collects the status after the kill, so a process that timed out normally reports
            // signal 9.
            waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Finish(status);
}

ProcessResult RunningProcess::Finish(int status)
{
    ProcessResult result;
    // The system may reuse a reaped id, so it must not be signalled again.
    _pid = -1;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadAll(_dir / "out");
    result.err = ReadAll(_dir / "err");
    return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    return RunningProcess(program, arguments).Wait(RunningProcess::kForever);
}

std::string ZooExecutable()
{
    const char* path = std::getenv("ZOO_EXE");
    return path ? path : "zoo";
}

bool HaveXvfb()
{
    return std::filesystem::exists(kXvfbRun);
}

// xvfb-run -a takes the first free display from its start number, and two runs in parallel that
// start at the same number both take it: each process starts its search somewhere else.
ProcessResult RunZooInXvfb(const std::vector<std::string>& zooArguments)
{
    // Process id 31234 gives 100 + 1234 = 1334; the start lies between 100 and 30099.
    std::vector<std::string> arguments = {"-a", "-n", std::to_string(100 + getpid() % 30000), "-s",
                                          "-screen 0 1280x720x24", ZooExecutable()};
    arguments.insert(arguments.end(), zooArguments.begin(), zooArguments.end());
    return RunProcess(kXvfbRun, arguments);
}

} // namespace testing_support
