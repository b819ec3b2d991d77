#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "log/Log.h"

extern char** environ;

namespace platform {

namespace {
bool IsWebAddress(std::string_view url)
{
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // Control characters never belong in an address handed to another program.
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return scheme;
}
} // namespace

bool Application::OpenURL(std::string_view url)
{
    if (!IsWebAddress(url)) {
        _log.Warning("Refused to open '" + std::string(url) + "': not an http(s) address.");
        return false;
    }
    _lastURL = std::string(url);
    if (_headless) return true;
    std::string program = "xdg-open";
    std::string argument(url);
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        _log.Warning("Couldn't start xdg-open to open '" + argument + "'.");
        return false;
    }
    // The opener hands the address to a browser and exits; it is reaped later, never waited on.
    _openers.push_back(pid);
    ReapOpeners();
    return true;
}

void Application::ReapOpeners()
{
    std::erase_if(_openers, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

Application::~Application()
{
    ReapOpeners();
}

} // namespace platform
