// The scenario commands of the engine core: time, scenes, the store, the log and objects.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "core/Inspector.h"
#include "engine/Engine.h"
#include "scenario/Comparison.h"
#include "scenario/Scenario.h"

namespace platform {

namespace {

// Nine significant digits are enough to tell any two different floats apart: 0.1f prints as
// 0.100000001, while 2.0 prints plainly as 2.
std::string FormatNumber(double value)
{
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
}

// The leading type word is more than display text: ExpectPrefs tests for the "int " and "float "
// prefixes to learn what type a key holds, so changing them here breaks its numeric checks.
std::string DescribeValue(const PrefsStore::Value& value)
{
    if (const int* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "float " + FormatNumber(*f);
    return "string \"" + std::get<std::string>(value) + "\"";
}

// What a key holds, for failure texts.
std::string DescribeKey(PrefsStore& prefs, const std::string& key)
{
    // Walks the whole snapshot because the value is wanted with its stored type, whichever of the
    // three it is. The fallback "missing" starts with neither numeric prefix, so ExpectPrefs
    // rejects it without a separate test.
    for (const auto& [name, value] : prefs.Snapshot()) {
        if (name == key) return DescribeValue(value);
    }
    return "missing";
}

// Writes the object, then its component members, then its children, depth first. Each level
// indents by two spaces, so an object at depth 1 has its name after two spaces, its members after
// six and its children's names after four.
void DumpObject(std::ostream& out, const SceneObject& object, int depth)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << object.Name();
    // The two notes tell causes apart: the first means the object's own flag is off, the second
    // that its own flag is on but it is still not active in the hierarchy.
    if (!object.ActiveSelf()) out << " (inactive)";
    else if (!object.ActiveInHierarchy()) out << " (inactive in hierarchy)";
    // Only a root carries the persistent mark; a persistent child prints without it.
    if (object.Parent() == nullptr && object.IsPersistent()) out << " [persistent]";
    for (const auto& component : object.Components()) {
        const Component& held = *component;
        if (!held.IsDestroyed()) out << " <" << DemangledName(typeid(held)) << ">";
    }
    out << "\n";
    // Then each component's described members, a line a component ("Transform" first).
    for (const ComponentReading& reading : InspectObject(object.GetWorld().ComponentTypes(), object)) {
        if (reading.members.empty()) continue;
        out << std::string(static_cast<size_t>(depth) * 2 + 4, ' ') << reading.typeName << ":";
        for (const MemberReading& member : reading.members) out << " " << member.name << " = " << member.Text() << ";";
        out << "\n";
    }
    for (const SceneObject* child : object.Children()) DumpObject(out, *child, depth + 1);
}

// Builds the step for `expect prefs TYPE KEY OP VALUE`. Everything wrong with the words themselves
// throws here, before a step exists; only what the store holds is left to the step.
ScenarioStep ExpectPrefs(const std::vector<std::string>& args)
{
    // Must come first, as the next lines index args up to 3 unchecked.
    ExpectArgumentCount(args, 4);
    const std::string type = args[0], key = args[1], expected = args[3];
    const Comparison op = ParseComparison(args[2]);
    if (type == "string") {
        if (op != Comparison::Equal && op != Comparison::NotEqual) {
            throw ScenarioSyntaxError("strings compare only with == and !=");
        }
        // Captures by copy, since the step runs after this function and its locals are gone.
        return [=](ScenarioContext& c) {
            PrefsStore& prefs = c.GetEngine().Prefs();
            // A missing key counts as not equal, so here `!=` holds for it, unlike in the numeric
            // branch below.
            const bool equal = prefs.HasKey(key) && prefs.GetString(key, "\x01") == expected;
            return equal == (op == Comparison::Equal) ? CheckResult::Held() : CheckResult::Failed(DescribeKey(prefs, key));
        };
    }
    if (type != "int" && type != "float") throw ScenarioSyntaxError("'" + type + "' is not int, float or string");
    // Both types are kept as a double so that one Compare call serves them; an int converts to
    // double exactly.
    const double value = type == "int" ? ParseIntArgument(expected) : ParseNumberArgument(expected);
    const bool isInt = type == "int";
    return [=](ScenarioContext& c) {
        PrefsStore& prefs = c.GetEngine().Prefs();
        // One description serves as the type test and as the failure text. A key holding the float
        // 3 reads "float 3", so `int KEY == 3` fails and reports that text.
        const std::string held = DescribeKey(prefs, key);
        // A missing key or one of another type never satisfies a comparison.
        if (held.rfind(isInt ? "int " : "float ", 0) != 0) return CheckResult::Failed(held);
        // A float widens to double with its rounding error: 0.1f arrives as about 0.1000000015,
        // not 0.1. Compare accepts such a gap as long as it is within kScenarioTolerance.
        const double actual = isInt ? prefs.GetInt(key) : prefs.GetFloat(key);
        return Compare(actual, op, value) ? CheckResult::Held() : CheckResult::Failed(held);
    };
}

} // namespace

// Each factory lambda checks and converts its words, throwing ScenarioSyntaxError for bad ones,
// and returns a step that owns copies of the results. The step touches the engine only when it is
// run, and reports an unmet expectation as a failed CheckResult instead of throwing.
void AddCoreCommands(ScenarioCommands& commands)
{
    commands.Add("seed", "seed N", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        uint64_t seed = 0;
        const std::string& word = args[0];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seed);
        // Both tests are needed. from_chars stops at the first character that doesn't fit, so
        // "12x" yields 12 without an error and only the end pointer reveals the rest. A number too
        // large for 64 bits, such as 18446744073709551616, is caught by the error code; a minus
        // sign is refused as well.
        if (error != std::errc() || end != word.data() + word.size()) {
            throw ScenarioSyntaxError("'" + word + "' is not a seed (a whole number of 0 or more)");
        }
        return [seed](ScenarioContext& c) {
            c.GetEngine().GetRandom().Seed(seed);
            return CheckResult::Held();
        };
    });
    commands.Add("load", "load SCENE", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string scene = args[0];
        return [scene](ScenarioContext& c) {
            // A scene that can't be loaded becomes a failed step with the loader's own message;
            // exceptions of other types pass through.
            try {
                c.GetEngine().GetWorld().LoadScene(scene);
            } catch (const SceneLoadError& e) {
                return CheckResult::Failed(e.what());
            }
            return CheckResult::Held();
        };
    });
    commands.Add("frames", "frames N", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const int count = ParseIntArgument(args[0]);
        // Zero is accepted and reaches RunFrames as it is.
        if (count < 0) throw ScenarioSyntaxError("a frame count is 0 or more");
        return [count](ScenarioContext& c) {
            c.RunFrames(count);
            return CheckResult::Held();
        };
    });
    commands.Add("wait", "wait SECONDS", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        // The upper bound matters to the step below, which takes the frame count's value without
        // testing whether there is one.
        const double seconds = ParseNumberArgument(args[0], 0.0, kMaxWaitSeconds, "a wait in seconds");
        return [seconds](ScenarioContext& c) {
            // Whole frames of the fixed frame, whatever the time scale; a day of them always fits.
            c.RunFrames(FramesInSeconds(seconds, c.GetEngine().Settings().frameTicks).value());
            return CheckResult::Held();
        };
    });
    commands.Add("timescale", "timescale X", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        // The range is checked on the double, before the value is narrowed to float.
        const float scale = static_cast<float>(ParseNumberArgument(args[0], 0.0, kMaxTimeScale, "a time scale"));
        return [scale](ScenarioContext& c) {
            c.GetEngine().GetTime().SetTimeScale(scale);
            return CheckResult::Held();
        };
    });
    commands.Add("crash", "crash", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 0);
        return [](ScenarioContext& c) {
            // As a kill would: the last frame's commit has landed, nothing after it does.
            c.Out().flush();
            // SIGKILL can't be caught, so no destructor, exit handler or stream flush runs after
            // it. Output still buffered would be lost, which is why Out is flushed first.
            kill(getpid(), SIGKILL);
            return CheckResult::Failed("the process outlived SIGKILL");
        };
    });
    commands.Add("expect scene", "expect scene NAME", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string scene = args[0];
        return [scene](ScenarioContext& c) {
            const std::string& active = c.GetEngine().GetWorld().ActiveSceneName();
            // An empty scene name is spelled out, so that the failure text is never blank.
            return active == scene ? CheckResult::Held() : CheckResult::Failed(active.empty() ? "no scene" : active);
        };
    });
    commands.Add("prefs set", "prefs set int|float|string KEY VALUE", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 3);
        const std::string type = args[0], key = args[1], value = args[2];
        // The type is settled while the words are parsed, so each branch returns a step with a
        // single typed setter and an already converted value.
        if (type == "int") {
            const int number = ParseIntArgument(value);
            return [=](ScenarioContext& c) {
                c.GetEngine().Prefs().SetInt(key, number);
                return CheckResult::Held();
            };
        }
        if (type == "float") {
            const float number = ParseFloatArgument(value);
            return [=](ScenarioContext& c) {
                c.GetEngine().Prefs().SetFloat(key, number);
                return CheckResult::Held();
            };
        }
        if (type != "string") throw ScenarioSyntaxError("'" + type + "' is not int, float or string");
        return [=](ScenarioContext& c) {
            c.GetEngine().Prefs().SetString(key, value);
            return CheckResult::Held();
        };
    });
    commands.Add("prefs delete", "prefs delete KEY", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string key = args[0];
        return [key](ScenarioContext& c) {
            c.GetEngine().Prefs().DeleteKey(key);
            return CheckResult::Held();
        };
    });
    // Read as this command, `expect prefs has KEY` would have two arguments and fail the count of
    // four, so the longer names registered below have to win over this one.
    commands.Add("expect prefs", "expect prefs int|float|string KEY OP VALUE", ExpectPrefs);
    commands.Add("expect prefs has", "expect prefs has KEY", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string key = args[0];
        return [key](ScenarioContext& c) {
            return c.GetEngine().Prefs().HasKey(key) ? CheckResult::Held() : CheckResult::Failed("missing");
        };
    });
    commands.Add("expect prefs missing", "expect prefs missing KEY", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string key = args[0];
        return [key](ScenarioContext& c) {
            PrefsStore& prefs = c.GetEngine().Prefs();
            return prefs.HasKey(key) ? CheckResult::Failed(DescribeKey(prefs, key)) : CheckResult::Held();
        };
    });
    // One body serves both commands, which differ only in the answer wanted; `wanted` is captured
    // by value because the loop variable ends with each pass.
    for (const bool wanted : {true, false}) {
        commands.Add(wanted ? "expect log" : "expect nolog", wanted ? "expect log \"TEXT\"" : "expect nolog \"TEXT\"",
                     [wanted](const std::vector<std::string>& args) -> ScenarioStep {
                         ExpectArgumentCount(args, 1);
                         const std::string text = args[0];
                         return [wanted, text](ScenarioContext& c) {
                             const size_t count = c.GetEngine().Captured().Count(text);
                             // With three matching lines, `expect log` holds and `expect nolog`
                             // fails with "3 such lines". A count of zero gets past this line only
                             // for `expect log`.
                             if ((count > 0) == wanted) return CheckResult::Held();
                             return CheckResult::Failed(count == 0 ? "no such line" : std::to_string(count) + " such lines");
                         };
                     });
    }
    commands.Add("expect active", "expect active PATH true|false", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 2);
        const std::string path = args[0];
        const bool expected = ParseBoolArgument(args[1]);
        return [path, expected](ScenarioContext& c) {
            const SceneObject* object = c.GetEngine().GetWorld().Find(path);
            // An absent object fails the check even when `false` is expected; absence doesn't
            // count as inactive.
            if (!object) return CheckResult::Failed("no such object");
            // On a mismatch the actual state is the opposite of the expected one, so the failure
            // text is derived from `expected`.
            return object->ActiveInHierarchy() == expected ? CheckResult::Held()
                                                           : CheckResult::Failed(expected ? "false" : "true");
        };
    });
    commands.Add("expect exists", "expect exists PATH", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string path = args[0];
        return [path](ScenarioContext& c) {
            return c.GetEngine().GetWorld().Find(path) ? CheckResult::Held() : CheckResult::Failed("no such object");
        };
    });
    commands.Add("expect missing", "expect missing PATH", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string path = args[0];
        return [path](ScenarioContext& c) {
            const SceneObject* object = c.GetEngine().GetWorld().Find(path);
            return object ? CheckResult::Failed("exists: " + object->Path()) : CheckResult::Held();
        };
    });
    commands.Add("dump", "dump", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 0);
        return [](ScenarioContext& c) {
            Engine& engine = c.GetEngine();
            std::ostream& out = c.Out();
            const std::string& scene = engine.GetWorld().ActiveSceneName();
            out << "scene: " << (scene.empty() ? "(none)" : scene) << "\n";
            // Roots start at depth 1, which sets them two spaces in under the scene line.
            for (const SceneObject* root : engine.GetWorld().Roots()) DumpObject(out, *root, 1);
            out << "prefs:\n";
            for (const auto& [key, value] : engine.Prefs().Snapshot()) out << "  " << key << " = " << DescribeValue(value) << "\n";
            // A dump checks nothing, so its step holds whatever it printed.
            return CheckResult::Held();
        };
    });
    // The member commands come along with the core set. `expect count` is not added here, as
    // AddCountCommand also needs the list of component types.
    AddInspectCommands(commands);
}

} // namespace platform
