#pragma once
// Scenario scripts: one command per line that drive the whole game from outside.
//   ScenarioCommands   - the command table; each layer adds its commands to it
//   ScenarioContext    - what a running command acts on (the engine, frames, output)
//   CheckResult        - a step's outcome: held, or failed with the actual value
//   ScenarioScript     - a parsed script; ParseScenario parses all of it before anything runs
//   RunScenario        - runs a parsed script: 0 when every check held, 1 at the first failure
//   AddCoreCommands    - seed, load, frames, wait, timescale, crash, prefs, log and object checks
//   AddInspectCommands - the members of components: `expect get`, `set`, `expect camera`
//                        (InspectCommands.cpp; AddCoreCommands adds them)
//   AddCountCommand    - `expect count COMPONENT OP N` for the component types a run registers
//                        (CountCommand.cpp); the names are known before the script is parsed
//   kMaxWaitSeconds    - the longest `wait`
//
// Syntax: words separated by spaces; a word with spaces stands in double quotes (backslash
// escapes a quote or a backslash inside); `#` outside quotes starts a comment. A command is named by its first words
// ("expect prefs has"); the longest name that matches wins.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

struct CheckResult {
    bool held = true;
    std::string actual; // what was found, when the check failed

    static CheckResult Held() { return {}; }
    static CheckResult Failed(std::string actual) { return {false, std::move(actual)}; }
};

class ScenarioContext {
public:
    ScenarioContext(Engine& engine, std::ostream& out) : _engine(engine), _out(out) {}
    Engine& GetEngine() { return _engine; }
    std::ostream& Out() { return _out; }
    // Runs `count` headless frames; commands that advance time call this.
    void RunFrames(int64_t count);
    // Called before each frame that RunFrames runs (input commands use it).
    void SetBeforeFrame(std::function<void()> hook) { _beforeFrame = std::move(hook); }
    // Once `stop` says true (a stop signal), RunFrames runs no more frames and RunScenario ends
    // after the step in progress.
    void SetStopRequested(std::function<bool()> stop) { _stopRequested = std::move(stop); }
    bool StopRequested() const { return _stopRequested && _stopRequested(); }

private:
    Engine& _engine;
    std::ostream& _out;
    std::function<void()> _beforeFrame;
    std::function<bool()> _stopRequested;
};

using ScenarioStep = std::function<CheckResult(ScenarioContext&)>;
// Turns the words after the command's name into a step; throws ScenarioSyntaxError when they
// don't fit.
using ScenarioParser = std::function<ScenarioStep(const std::vector<std::string>& arguments)>;

class ScenarioSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole script that could not be parsed: the line and what is wrong with it.
class ScenarioParseError : public std::runtime_error {
public:
    ScenarioParseError(int line, const std::string& text, const std::string& message);
    int Line() const { return _line; }

private:
    int _line;
};

class ScenarioCommands {
public:
    // `name` is one or more words; `usage` is shown in errors ("expect prefs has KEY").
    void Add(std::string name, std::string usage, ScenarioParser parser);
    struct Command {
        std::vector<std::string> name;
        std::string usage;
        ScenarioParser parser;
    };
    // The command whose name is the longest prefix of `words`; nullptr when none.
    const Command* Match(const std::vector<std::string>& words) const;
    const std::vector<Command>& All() const { return _commands; }

private:
    std::vector<Command> _commands;
};

struct ScenarioStepLine {
    int line = 0;
    std::string text;
    ScenarioStep step;
};

struct ScenarioScript {
    std::vector<ScenarioStepLine> steps;
};

// Splits a line into words (see Syntax above). Throws ScenarioSyntaxError for an open quote.
std::vector<std::string> SplitScenarioLine(std::string_view line);
ScenarioScript ParseScenario(std::string_view text, const ScenarioCommands& commands);
// Failures go to `err` as "line N: TEXT" and "  actual: VALUE"; a stop (SetStopRequested) as
// "line N: TEXT" and "  stopped: ..." with status 1, as the checks after it never ran. An exception out of a step
// leaves nested in a std::runtime_error "line N: TEXT" (std::throw_with_nested).
int RunScenario(const ScenarioScript& script, ScenarioContext& context, std::ostream& err);

// How near a number must be to the expected one for a check to hold.
inline constexpr double kScenarioTolerance = 1e-4;

// Argument helpers for command parsers; each throws ScenarioSyntaxError with a clear text.
// Numbers are refused, never wrapped or made infinite: NaN, "inf" and values out of range are
// errors.
int ParseIntArgument(const std::string& word);
double ParseNumberArgument(const std::string& word);
// A number from `min` to `max`; `what` names it in the error ("a time scale").
double ParseNumberArgument(const std::string& word, double min, double max, std::string_view what);
// A number for a float target: within a float's range (about ±3.4e38), where the conversion is
// defined.
float ParseFloatArgument(const std::string& word);
bool ParseBoolArgument(const std::string& word);
void ExpectArgumentCount(const std::vector<std::string>& arguments, size_t count);

// A day of game frames (5,184,000 at 1/60 s): longer than any script can sensibly run, and a
// count that fits whatever the frame length.
inline constexpr double kMaxWaitSeconds = 86'400.0;

void AddCoreCommands(ScenarioCommands& commands);
void AddInspectCommands(ScenarioCommands& commands);
// `componentTypes`: every type name the run's world registers; another name is a bad script.
void AddCountCommand(ScenarioCommands& commands, std::vector<std::string> componentTypes);

} // namespace platform
