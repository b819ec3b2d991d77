// The scenario commands that read and set the described members of components (core/Inspector.h).
#include <optional>

#include "core/Inspector.h"
#include "engine/Engine.h"
#include "scenario/Comparison.h"
#include "scenario/Scenario.h"

namespace platform {

namespace {

// Whether a reference's text (a path) names `word`: the whole path, or, for a word without a
// slash, the object's own name.
bool NamesObject(const std::string& path, const std::string& word)
{
    if (path == word) return true;
    if (word.find('/') != std::string::npos) return false;
    const size_t slash = path.rfind('/');
    return slash != std::string::npos && path.substr(slash + 1) == word;
}

// Whether the member's value stands in relation `op` to the word; throws InspectError for a word
// that is no value of the member's type or a comparison the type has no order for.
bool Holds(const MemberReading& actual, Comparison op, const std::string& word)
{
    const FieldKind kind = actual.type.kind;
    if (kind == FieldKind::Integer || kind == FieldKind::Number) {
        const JsonValue expected = ParseMemberValue(FieldType::Of(FieldKind::Number), word);
        const double value = actual.value.Is(JsonKind::Integer) ? static_cast<double>(actual.value.AsInteger()) : actual.value.AsNumber();
        return Compare(value, op, expected.AsNumber());
    }
    if (op != Comparison::Equal && op != Comparison::NotEqual) {
        throw InspectError("a " + actual.type.Describe() + " compares only with == and !=");
    }
    bool equal = false;
    if (kind == FieldKind::Vector) {
        const JsonArray expected = ParseMemberValue(actual.type, word).AsArray();
        const JsonArray& found = actual.value.AsArray();
        equal = expected.size() == found.size();
        for (size_t i = 0; equal && i < found.size(); ++i) equal = Compare(found[i].AsNumber(), Comparison::Equal, expected[i].AsNumber());
    } else if (actual.type.IsReference()) {
        equal = actual.value.IsNull() ? word == "none" : NamesObject(actual.value.AsString(), word);
    } else {
        equal = actual.Text() == FormatFieldValue(ParseMemberValue(actual.type, word));
    }
    return equal == (op == Comparison::Equal);
}

std::pair<std::string, std::string> MemberArgument(const std::string& word)
{
    try {
        return SplitMemberName(word);
    } catch (const InspectError& e) {
        throw ScenarioSyntaxError(e.what());
    }
}

// The first component of the named type in hierarchy order, inactive objects too; nullptr when none.
const SceneObject* FirstCarrying(const World& world, const ComponentType& type)
{
    for (const SceneObject* root : world.Roots()) {
        for (const Component* c : root->GetComponentsInChildren<Component>(true)) {
            if (type.IsInstance(*c)) return &c->Owner();
        }
    }
    return nullptr;
}

// The live virtual camera's reading: the game's CameraController.LiveCamera where a controller
// exists, else the camera rig's CameraBrain.LiveCamera; nullopt with `why` set when neither is there.
std::optional<MemberReading> LiveCamera(const World& world, std::string& why)
{
    for (const char* typeName : {"CameraController", "CameraBrain"}) {
        const ComponentType* type = world.ComponentTypes().Find(typeName);
        if (!type || !type->FindMember("LiveCamera")) continue;
        if (const SceneObject* carrier = FirstCarrying(world, *type)) {
            return ReadMember(world.ComponentTypes(), *carrier, typeName, "LiveCamera");
        }
    }
    why = "no CameraController or CameraBrain";
    return std::nullopt;
}

} // namespace

void AddInspectCommands(ScenarioCommands& commands)
{
    commands.Add("expect get", "expect get PATH Component.Member OP VALUE", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 4);
        const std::string path = args[0], expected = args[3];
        // Copied out, not bound: clang 14 can't capture a structured binding in a lambda.
        const std::pair<std::string, std::string> named = MemberArgument(args[1]);
        const std::string component = named.first, member = named.second;
        const Comparison op = ParseComparison(args[2]);
        return [=](ScenarioContext& c) {
            const SceneObject* object = c.GetEngine().GetWorld().Find(path);
            if (!object) return CheckResult::Failed("no such object");
            try {
                const MemberReading actual = ReadMember(c.GetEngine().GetWorld().ComponentTypes(), *object, component, member);
                return Holds(actual, op, expected) ? CheckResult::Held() : CheckResult::Failed(actual.Text());
            } catch (const InspectError& e) {
                return CheckResult::Failed(e.what());
            }
        };
    });
    commands.Add("set", "set PATH Component.Member VALUE", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 3);
        const std::string path = args[0], word = args[2];
        // Copied out, not bound: clang 14 can't capture a structured binding in a lambda.
        const std::pair<std::string, std::string> named = MemberArgument(args[1]);
        const std::string component = named.first, member = named.second;
        return [=](ScenarioContext& c) {
            World& world = c.GetEngine().GetWorld();
            SceneObject* object = world.Find(path);
            if (!object) return CheckResult::Failed("no such object");
            try {
                const MemberReading current = ReadMember(world.ComponentTypes(), *object, component, member);
                WriteMember(world.ComponentTypes(), *object, component, member, ParseMemberValue(current.type, word),
                            ResolveInWorld(world));
            } catch (const InspectError& e) {
                return CheckResult::Failed(e.what());
            }
            return CheckResult::Held();
        };
    });
    commands.Add("expect camera", "expect camera NAME", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 1);
        const std::string name = args[0];
        return [name](ScenarioContext& c) {
            std::string why;
            const std::optional<MemberReading> live = LiveCamera(c.GetEngine().GetWorld(), why);
            if (!live) return CheckResult::Failed(why);
            if (live->value.IsNull()) return CheckResult::Failed("no live camera");
            return NamesObject(live->value.AsString(), name) ? CheckResult::Held() : CheckResult::Failed(live->Text());
        };
    });
}

} // namespace platform
