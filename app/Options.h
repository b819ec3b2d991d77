#pragma once
// The flags of the zoo executable.
//   Options       - what a run was asked for
//   ParseOptions  - strict: an unknown flag, a bad value or a flag given twice is an error,
//                   never a guess
//   Usage         - the text printed by --help and with every error, naming the scenes

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "log/Log.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> scenario;
    std::optional<uint64_t> seed;
    int width = 1280;  // --size WxH: the window, or the picture headless
    int height = 720;
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int64_t> benchFrames;
    bool autoplay = false;                // the bot plays (game/autoplay)
    std::optional<double> autoplayMinutes; // --minutes M: game minutes it plays at most
    std::optional<platform::LogLevel> logLevel; // none: warnings and errors in a window, all headless
    std::optional<std::filesystem::path> report;    // the run's JSON report, its plot beside it (RunWatch.h)
    std::optional<std::filesystem::path> commitLog; // the values seen committed to the store
    bool progress = false; // a progress line every game minute even when standard error is no terminal
    bool hash = false;                           // print the state hash as the last line of a headless run
    std::optional<std::filesystem::path> record; // write the run's input there (Recording.h)
    std::optional<std::filesystem::path> replay; // play a recording back headless, checking its hashes
    bool resetProgress = false; // clear the stored progress, keep the settings, then quit
    bool yes = false;           // with --reset-progress: no confirmation asked
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the flags are fine
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
// `scenes`: the names --scene takes.
std::string Usage(const std::vector<std::string>& scenes);

} // namespace app
