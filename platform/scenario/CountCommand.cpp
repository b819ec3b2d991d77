// `expect count`: how many live objects active in the scene carry a component type.
#include <algorithm>

#include "core/ComponentRegistry.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "scenario/Comparison.h"
#include "scenario/Scenario.h"

namespace platform {

namespace {

// Objects active in the hierarchy with at least one component of `type` (or of a type derived
// from it), each counted once; objects already destroyed this frame are not counted.
int CountCarrying(const World& world, const ComponentType& type)
{
    int count = 0;
    for (const SceneObject* root : world.Roots()) {
        const SceneObject* last = nullptr;
        // Components come grouped by object, in hierarchy order.
        for (const Component* component : root->GetComponentsInChildren<Component>()) {
            const SceneObject* owner = &component->Owner();
            if (owner == last || owner->IsDestroyed() || !type.IsInstance(*component)) continue;
            last = owner;
            ++count;
        }
    }
    return count;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

} // namespace

void AddCountCommand(ScenarioCommands& commands, std::vector<std::string> componentTypes)
{
    commands.Add("expect count", "expect count COMPONENT OP N",
                 [types = std::move(componentTypes)](const std::vector<std::string>& args) -> ScenarioStep {
                     ExpectArgumentCount(args, 3);
                     const std::string component = args[0];
                     // A misspelt type would count nothing and pass `== 0`: it is refused instead.
                     if (std::find(types.begin(), types.end(), component) == types.end()) {
                         throw ScenarioSyntaxError("no component type '" + component + "' (known: " + Joined(types) + ")");
                     }
                     const Comparison op = ParseComparison(args[1]);
                     const int expected = ParseIntArgument(args[2]);
                     return [=](ScenarioContext& c) {
                         const World& world = c.GetEngine().GetWorld();
                         const ComponentType* type = world.ComponentTypes().Find(component);
                         if (!type) return CheckResult::Failed("no component type '" + component + "' in this run");
                         const int count = CountCarrying(world, *type);
                         return Compare(count, op, expected) ? CheckResult::Held() : CheckResult::Failed(std::to_string(count));
                     };
                 });
}

} // namespace platform
