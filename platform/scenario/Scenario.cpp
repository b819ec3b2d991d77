/*
 * Script text becomes a list of callables, which are then run in order against one context.
 * ParseScenario cuts the text into lines and words, Match picks the command, and that command's
 * parser binds the remaining words into a step, so bad arguments show up before any step runs.
 * RunScenario calls the steps and ends early on a failed check, a stop or an exception. The
 * argument helpers at the end throw ScenarioSyntaxError, which ParseScenario wraps with the usage
 * and the line number.
 */
#include "scenario/Scenario.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/Engine.h"

namespace platform {

ScenarioParseError::ScenarioParseError(int line, const std::string& text, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message + ": " + text), _line(line)
{
}

void ScenarioContext::RunFrames(int64_t count)
{
    // The stop is asked before each frame, so a frame already begun finishes, and a count of 0 or
    // less runs none.
    for (int64_t i = 0; i < count && !StopRequested(); ++i) {
        if (_beforeFrame) _beforeFrame();
        _engine.Frame();
    }
}

void ScenarioCommands::Add(std::string name, std::string usage, ScenarioParser parser)
{
    // The name goes through the same splitter as a script line, so "expect prefs has" is stored as
    // three words that Match compares one by one.
    _commands.push_back({SplitScenarioLine(name), std::move(usage), std::move(parser)});
}

const ScenarioCommands::Command* ScenarioCommands::Match(const std::vector<std::string>& words) const
{
    const Command* best = nullptr;
    for (const Command& command : _commands) {
        // This must come first: std::equal reads as many words as the name has and would run past
        // the end of a shorter line.
        if (command.name.size() > words.size()) continue;
        if (!std::equal(command.name.begin(), command.name.end(), words.begin())) continue;
        // With "expect prefs" and "expect prefs has" both matching, the second wins; of two equal
        // names the one added first stays.
        if (!best || command.name.size() > best->name.size()) best = &command;
    }
    return best;
}

std::vector<std::string> SplitScenarioLine(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only where a word would start: `a #b` gives "a", while `a#b` stays one word.
            break;
        } else if (c == '"') {
            // A quoted word may be empty: `""` still adds a word, so a command can be given an
            // empty argument.
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it is, so "a\b" in quotes
                // keeps its backslash.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) word += line[i++];
                else word += q;
            }
            if (!closed) throw ScenarioSyntaxError("a quote is not closed");
            words.push_back(std::move(word));
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

ScenarioScript ParseScenario(std::string_view text, const ScenarioCommands& commands)
{
    ScenarioScript script;
    int number = 0;
    size_t start = 0;
    // `<=` lets empty text, or text that ends in a newline, give one last empty line, which has no
    // words and adds no step.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++number;
        std::string line(raw);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            const std::vector<std::string> words = SplitScenarioLine(line);
            if (!words.empty()) {
                const ScenarioCommands::Command* command = commands.Match(words);
                if (!command) throw ScenarioSyntaxError("unknown command '" + words[0] + "'");
                const std::vector<std::string> arguments(words.begin() + static_cast<long>(command->name.size()), words.end());
                try {
                    script.steps.push_back({number, line, command->parser(arguments)});
                } catch (const ScenarioSyntaxError& e) {
                    // Only errors from the parser gain the usage; an unknown command is thrown
                    // outside this inner try and has none to show.
                    throw ScenarioSyntaxError(std::string(e.what()) + " (usage: " + command->usage + ")");
                }
            }
        } catch (const ScenarioSyntaxError& e) {
            throw ScenarioParseError(number, line, e.what());
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

int RunScenario(const ScenarioScript& script, ScenarioContext& context, std::ostream& err)
{
    for (const ScenarioStepLine& step : script.steps) {
        CheckResult result;
        try {
            result = step.step(context);
        } catch (...) {
            // What a step could not handle itself ends the run; the line says where it came from.
            std::throw_with_nested(std::runtime_error(fmt::format("line {}: {}", step.line, step.text)));
        }
        // A step cut short by a stop may well fail its check: the stop is what happened.
        if (context.StopRequested()) {
            err << "line " << step.line << ": " << step.text << "\n  stopped: a stop signal came; the lines after it did not run\n";
            return 1;
        }
        if (!result.held) {
            err << "line " << step.line << ": " << step.text << "\n  actual: " << result.actual << "\n";
            return 1;
        }
    }
    return 0;
}

// --- Argument helpers ------------------------------------------------------------------------

int ParseIntArgument(const std::string& word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses "12abc" and "1.5". An overlong number is still read to its last digit,
    // so it passes here and gets the range error below.
    if (error == std::errc::invalid_argument || end != word.data() + word.size()) {
        throw ScenarioSyntaxError("'" + word + "' is not a whole number");
    }
    if (error != std::errc()) {
        throw ScenarioSyntaxError(fmt::format("'{}' is out of range: a whole number here is from {} to {}", word,
                                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return value;
}

double ParseNumberArgument(const std::string& word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // std::from_chars accepts "nan" and "inf" as text: the first is refused here, the second
    // below.
    if (error == std::errc::invalid_argument || end != word.data() + word.size() || std::isnan(value)) {
        throw ScenarioSyntaxError("'" + word + "' is not a number");
    }
    if (error != std::errc() || std::isinf(value)) throw ScenarioSyntaxError("'" + word + "' is out of range");
    return value;
}

double ParseNumberArgument(const std::string& word, double min, double max, std::string_view what)
{
    const double value = ParseNumberArgument(word);
    if (value < min || value > max) {
        throw ScenarioSyntaxError(fmt::format("{} is from {:g} to {:g}: '{}' is not", what, min, max, word));
    }
    return value;
}

float ParseFloatArgument(const std::string& word)
{
    // Within these bounds the cast is defined: 1e39 is refused, while a tiny 1e-50 simply becomes
    // 0.
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(ParseNumberArgument(word, -kLargest, kLargest, "a float"));
}

bool ParseBoolArgument(const std::string& word)
{
    if (word == "true") return true;
    if (word == "false") return false;
    throw ScenarioSyntaxError("'" + word + "' is not true or false");
}

void ExpectArgumentCount(const std::vector<std::string>& arguments, size_t count)
{
    if (arguments.size() != count) {
        throw ScenarioSyntaxError("expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") +
                                  ", got " + std::to_string(arguments.size()));
    }
}

} // namespace platform
