#include "support/RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zoo-proc-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    const auto outPath = dir / "out", errPath = dir / "err";

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ProcessResult result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    std::filesystem::remove_all(dir);
    return result;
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
    std::vector<std::string> arguments = {"-a", "-n", std::to_string(100 + getpid() % 30000), "-s",
                                          "-screen 0 1280x720x24", ZooExecutable()};
    arguments.insert(arguments.end(), zooArguments.begin(), zooArguments.end());
    return RunProcess(kXvfbRun, arguments);
}

} // namespace testing_support
