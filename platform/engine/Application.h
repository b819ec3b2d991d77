#pragma once
// The application: target frame rate, opening a web address, quitting.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

class Application {
public:
    explicit Application(Log& log) : _log(log) {}
    ~Application(); // reaps openers that have exited
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Hands an http(s) address to the desktop's opener as an argument vector (no shell).
    // Headless, the address is only recorded. False when refused or the opener can't start.
    bool OpenURL(std::string_view url);
    const std::string& LastOpenedURL() const { return _lastURL; }
    void SetHeadless(bool headless) { _headless = headless; }

    // Asks the main loop to end after the current frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    Log& _log;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
    bool _headless = true;
    std::string _lastURL;
    std::vector<int> _openers; // process ids of started openers not yet reaped
    void ReapOpeners();
};

} // namespace platform
