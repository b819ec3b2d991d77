/*
 * Turns the command line into an Options value or a single error message. ParseOptions works in
 * two passes: a loop reads the arguments one by one, checking each value by itself, and then a row
 * of checks refuses flags that don't go together. The first problem found ends the parse, so the
 * order of the checks decides which message a user sees. Help, a reset and a replay return early,
 * past the checks meant for ordinary runs. Apart from looking at the folders named by --assets-dir
 * and --data-dir, nothing here touches the system.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "time/Time.h"

namespace app {

namespace {

// Succeeds only when the whole text is the number: "12x", "", " 12" and "+12" all fail, as does a
// value too large for T. A minus sign is refused for unsigned types. For double, from_chars also
// accepts "inf" and "nan", so callers reading one must check std::isfinite themselves.
template <typename T>
bool ParseNumber(const std::string& text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "A, B or C".
std::string JoinedAsChoices(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name gets " or " before it and the middle ones a comma; a single name gets
        // neither.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// Why DIR can't hold the store: it, or the nearest of its folders that exists, is no folder. The
// store would play on in memory there, and a mistyped flag should not cost a run's progress.
std::string DataDirProblem(const std::filesystem::path& dir)
{
    // Climbs from DIR towards the root until something exists. A relative path such as "a/b" goes
    // to "a" and then to the empty path, which ends the loop.
    for (std::filesystem::path at = dir; !at.empty(); at = at.parent_path()) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(at, error);
        // Asked before error is looked at, because status can set error for a missing path too,
        // and missing only means going one folder up.
        if (status.type() == std::filesystem::file_type::not_found) {
            // The root is its own parent, so without this the climb would never end.
            if (at.parent_path() == at) break;
            continue;
        }
        if (error || std::filesystem::is_directory(status)) return {}; // what can't be looked at, the store tells
        // If "saves" is a plain file, DIR "saves" gets the first message, and "saves/zoo" gets the
        // second, which names "saves" as the obstacle.
        return at == dir ? "--data-dir " + dir.string() + " is not a folder"
                         : "--data-dir " + dir.string() + " can't be made: " + at.string() + " is not a folder";
    }
    return {};
}

} // namespace

// The flag list is plain text with no tie to ParseOptions: a flag added there needs its line here
// as well. Only the scene names are filled in at run time.
std::string Usage(const std::vector<std::string>& scenes)
{
    return "usage: zoo [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --headless             run without a window (needs --frames, --seconds, --scenario or --autoplay)\n"
           "  --scene NAME           start that scene instead of the boot scene\n"
           "  --frames N             run N frames\n"
           "  --seconds S            run S seconds of game frames\n"
           "  --scenario FILE        run a scenario script (headless; not with --scene)\n"
           "  --data-dir DIR         keep progress in DIR/prefs.sqlite\n"
           "  --assets-dir DIR       read the game's data from DIR\n"
           "  --seed N               seed the random source\n"
           "  --size WxH             window (or headless picture) size in pixels, 1280x720 by default\n"
           "  --fullscreen           the window fills the screen\n"
           "  --screenshot FILE      write a PNG of the frame after --frames N, then quit\n"
           "  --bench-frames N       draw N frames uncapped, print the render pass times, then quit\n"
           "  --autoplay             a bot plays until every zone is bought (180 game minutes at most)\n"
           "  --minutes M            with --autoplay: play M game minutes at most\n"
           "  --log-level LEVEL      info, warning or error (standard error only); a window shows warnings\n"
           "                         and errors by default, a headless run everything\n"
           "  --report FILE          write the run's timeline, purchases and stuck events to FILE (JSON),\n"
           "                         and their plot to FILE with .svg\n"
           "  --commit-log FILE      list each money total and purchase committed to the store, flushed\n"
           "                         every frame (needs --data-dir headless)\n"
           "  --progress             a line on standard error every game minute (always on a terminal)\n"
           "  --hash                 end a headless run (or a replay) with the line 'state-hash' and the\n"
           "                         state's hash in 16 hexadecimal digits\n"
           "  --record FILE          write the run's input, frame by frame, with a state hash each frame\n"
           "                         (in a window too; not with --scenario)\n"
           "  --replay FILE          play a recording back headless; a frame whose state differs from the\n"
           "                         recorded one ends it with 'replay diverged at frame N'\n"
           "  --reset-progress       clear the stored progress (money, stars, bought zones, the tutorial),\n"
           "                         keep the sound, music and vibration settings; asks first on a terminal\n"
           "  --yes                  with --reset-progress: don't ask\n"
           "scenes: " + JoinedAsChoices(scenes) + "\n"
           "in a window, Esc opens the pause menu\n"
           "level tools: zoo level rename FILE | zoo level check FILE | zoo level fill-rooms FILE |\n"
           "             zoo level setup-cash FILE\n"
           "report tools: zoo plot REPORT OUT.svg\n";
}

// The options are filled in as the flags are read, so when error is set they hold only what came
// before the problem. Callers must look at error first.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Returns a copy of parsed, so that a check can report and leave in one statement.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    // Holds flag names without their "=value" part. Besides catching repeats, it tells later
    // checks that a flag was given where its option has a default and can't show it.
    std::set<std::string> given;

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only: "--report=a=b.json" gives the flag "--report" and
        // the value "a=b.json". Arguments that don't begin with "--" are left whole and end up as
        // unknown options.
        if (const size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }
        // Takes the inline value, or else the next argument, moving i past it so that the loop
        // doesn't read it as a flag. Call it at most once per flag, since a second call could
        // swallow another argument. The next argument is taken as it stands, so in "--frames -5"
        // the -5 reaches the range check. Without an argument left it gives nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        // Guards the flags that are plain switches. "--headless=1" fails it, matches no other
        // branch and is reported as an unknown option.
        auto noValue = [&] { return !inlineValue.has_value(); };
        // A second value would silently win over the first: refuse it.
        if (flag.rfind("--", 0) == 0 && !given.insert(flag).second) return fail(flag + " is given twice");

        if (flag == "--help" && noValue()) {
            o.help = true;
        } else if (flag == "--version" && noValue()) {
            o.version = true;
        } else if (flag == "--headless" && noValue()) {
            o.headless = true;
        } else if (flag == "--scene") {
            const auto v = value();
            if (!v || v->empty()) return fail("--scene needs a scene name");
            o.scene = *v;
        } else if (flag == "--frames") {
            const auto v = value();
            int64_t frames = 0;
            // Zero is accepted and still counts as a given length, because the later checks ask
            // whether the optional holds a value, not what the value is.
            if (!v || !ParseNumber(*v, frames) || frames < 0) return fail("--frames needs a whole number of 0 or more");
            o.frames = frames;
        } else if (flag == "--seconds") {
            const auto v = value();
            double seconds = 0;
            // The finite check comes before the frame conversion, so "inf" and "nan" get the plain
            // message.
            if (!v || !ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0) {
                return fail("--seconds needs a number of 0 or more");
            }
            // A finite number can still be too large, such as 1e300; refusing it here keeps the
            // error with the flag that caused it.
            if (!platform::FramesInSeconds(seconds, platform::kDefaultFrameTicks)) {
                return fail("--seconds " + *v + " is too long: its frames do not fit a frame count");
            }
            o.seconds = seconds;
        } else if (flag == "--report" || flag == "--commit-log") {
            const auto v = value();
            if (!v || v->empty()) return fail(flag + " needs a file name");
            (flag == "--report" ? o.report : o.commitLog) = *v;
        } else if (flag == "--progress" && noValue()) {
            o.progress = true;
        } else if (flag == "--data-dir" || flag == "--assets-dir" || flag == "--scenario" || flag == "--record" ||
                   flag == "--replay") {
            const auto v = value();
            // The chain of conditions below picks the field that *v is assigned to, which works
            // because all five have the same type. replay is the fallback arm: a flag added to the
            // branch without an arm of its own would be stored there.
            if (!v || v->empty()) return fail(flag + " needs a path");
            (flag == "--data-dir"     ? o.dataDir
             : flag == "--assets-dir" ? o.assetsDir
             : flag == "--scenario"   ? o.scenario
             : flag == "--record"     ? o.record
                                      : o.replay) = *v;
        } else if (flag == "--hash" && noValue()) {
            o.hash = true;
        } else if (flag == "--size") {
            const auto v = value();
            // A missing value is treated like a missing 'x', and the test for npos comes first
            // below, so v is not read when empty. For "1280x720" x is 4, giving "1280" and "720";
            // "1280x720x2" fails because "720x2" is not wholly a number.
            const size_t x = v ? v->find('x') : std::string::npos;
            int width = 0, height = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), width) || !ParseNumber(v->substr(x + 1), height) ||
                width < 16 || height < 16 || width > 8192 || height > 8192) {
                return fail("--size needs WIDTHxHEIGHT in pixels, each 16 to 8192 (e.g. 1280x720)");
            }
            o.width = width;
            o.height = height;
        } else if (flag == "--fullscreen" && noValue()) {
            o.fullscreen = true;
        } else if (flag == "--screenshot") {
            const auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = *v;
        } else if (flag == "--bench-frames") {
            const auto v = value();
            int64_t frames = 0;
            // Starts at 1, unlike --frames, which accepts 0.
            if (!v || !ParseNumber(*v, frames) || frames < 1) return fail("--bench-frames needs a whole number of 1 or more");
            o.benchFrames = frames;
        } else if (flag == "--seed") {
            const auto v = value();
            uint64_t seed = 0;
            // The unsigned type makes ParseNumber refuse a negative seed, so no range check is
            // needed.
            if (!v || !ParseNumber(*v, seed)) return fail("--seed needs a whole number of 0 or more");
            o.seed = seed;
        } else if (flag == "--reset-progress" && noValue()) {
            o.resetProgress = true;
        } else if (flag == "--yes" && noValue()) {
            o.yes = true;
        } else if (flag == "--autoplay" && noValue()) {
            o.autoplay = true;
        } else if (flag == "--minutes") {
            const auto v = value();
            double minutes = 0;
            // The upper end is included and the lower is not: 100000 passes, 0 fails.
            if (!v || !ParseNumber(*v, minutes) || !std::isfinite(minutes) || minutes <= 0 || minutes > 100000) {
                return fail("--minutes needs a number of game minutes above 0 (100000 at most)");
            }
            o.autoplayMinutes = minutes;
        } else if (flag == "--log-level") {
            const auto v = value();
            platform::LogLevel level = platform::LogLevel::Info;
            if (!v || !platform::ParseLogLevel(*v, level)) return fail("--log-level needs info, warning or error");
            o.logLevel = level;
        } else {
            // Names the argument as typed, with any "=value". No branch that takes a value was
            // entered, so i still points at it.
            return fail("unknown option '" + arguments[i] + "'");
        }
    }

    // Skips the checks on combinations, so help is available beside flags that don't go together.
    // An unknown flag or a bad value has already failed in the loop.
    if (o.help || o.version) return parsed;
    // The overload with an error code doesn't throw: a folder that can't be examined counts as no
    // folder. This check and the next come before the early returns below, so they hold for a
    // reset and a replay too.
    if (std::error_code error; o.assetsDir && !std::filesystem::is_directory(*o.assetsDir, error)) {
        return fail("--assets-dir " + o.assetsDir->string() + " is not a folder");
    }
    if (o.dataDir) {
        if (const std::string problem = DataDirProblem(*o.dataDir); !problem.empty()) return fail(problem);
    }
    if (o.yes && !o.resetProgress) return fail("--yes goes with --reset-progress");
    if (o.resetProgress) {
        // Anything else would be a run, and a run after a reset is a separate command.
        const size_t others = given.size() - given.count("--reset-progress") - given.count("--yes") -
                              given.count("--data-dir") - given.count("--assets-dir") - given.count("--log-level");
        // The set holds each name at most once, so every count is 0 or 1. "--reset-progress --yes
        // --data-dir D" leaves 3 - 3 = 0 and passes; adding --headless leaves 1 and is refused.
        if (others > 0) return fail("--reset-progress goes only with --yes and --data-dir");
        return parsed;
    }
    if (o.replay) {
        // The recording holds the seed, the scene, the screen, the stored progress and the length.
        if (o.frames || o.seconds || o.scenario || o.scene || o.seed || o.dataDir || o.record || o.screenshot ||
            o.benchFrames || o.fullscreen || given.contains("--size")) {
            return fail("--replay takes its run from the recording: only --hash, --headless, --assets-dir and "
                        "--log-level go with it");
        }
        // Leaves before the next check, which is why --hash goes with --replay without --headless.
        return parsed;
    }
    if (o.hash && !o.headless) return fail("--hash ends a headless run: add --headless (or use --replay)");
    if (o.hash && o.benchFrames) return fail("--hash doesn't go with --bench-frames");
    if (o.record && o.scenario) {
        return fail("--record doesn't go with --scenario: a script sets members and checks, which are no input");
    }
    if (o.record && (o.benchFrames || o.screenshot)) return fail("--record doesn't go with --bench-frames or --screenshot");
    if (o.frames && o.seconds) return fail("--frames and --seconds don't go together");
    if (o.scene && o.scenario) return fail("--scene and --scenario don't go together: a scenario does its own loading");
    if (o.scenario && !o.headless) return fail("--scenario runs headless: add --headless");
    if (o.screenshot && !o.frames) return fail("--screenshot needs --frames N: the picture is of the frame after them");
    if (o.benchFrames && (o.frames || o.seconds || o.scenario)) {
        return fail("--bench-frames sets its own length: drop --frames, --seconds and --scenario");
    }
    if (o.screenshot && o.benchFrames) return fail("--screenshot and --bench-frames don't go together");
    // Comes before the check on a scenario's length: as --screenshot needs --frames, that one
    // would otherwise answer first and blame the wrong flag.
    if (o.scenario && o.screenshot) return fail("--screenshot doesn't go with --scenario");
    if (o.fullscreen && o.headless) return fail("--fullscreen needs a window: drop --headless");
    if (o.autoplayMinutes && !o.autoplay) return fail("--minutes goes with --autoplay");
    if (o.autoplay && (o.scenario || o.benchFrames)) return fail("--autoplay doesn't go with --scenario or --bench-frames");
    // In a window --frames and --seconds end the watching; headless the game minutes do.
    if (o.autoplay && o.headless && (o.frames || o.seconds || o.screenshot)) {
        return fail("--autoplay sets its own length headless (--minutes): drop --frames, --seconds and --screenshot");
    }
    // Runs after the check on --minutes, so a headless run with --minutes but no --autoplay is
    // told about the missing bot, not about a missing length.
    if (o.headless && !o.frames && !o.seconds && !o.scenario && !o.benchFrames && !o.autoplay) {
        return fail("--headless needs a run length: --frames, --seconds or --scenario");
    }
    // In a window --data-dir may be left out; only a headless run is held to it.
    if (o.commitLog && o.headless && !o.dataDir) {
        return fail("--commit-log needs --data-dir DIR: a headless run keeps its store in memory, where nothing is committed");
    }
    if (o.scenario && (o.frames || o.seconds)) return fail("a scenario sets its own length: drop --frames and --seconds");
    return parsed;
}

} // namespace app
