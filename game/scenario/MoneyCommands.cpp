/*
 * Registers a command in two stages: the outer function checks the arguments and returns a step,
 * and the step finds the cash pile and pays into it when it runs.
 */
#include "game/scenario/MoneyCommands.h"

#include <fmt/format.h>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/economy/MoneyKeeper.h"
#include "scenario/Scenario.h"

namespace Game {

void AddMoneyCommands(platform::ScenarioCommands& commands)
{
    commands.Add("money keeper", "money keeper PATH add N", [](const std::vector<std::string>& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 3);
        if (args[1] != "add") throw platform::ScenarioSyntaxError("expected 'add' after the keeper's path");
        const int count = platform::ParseIntArgument(args[2]);
        if (count < 0) throw platform::ScenarioSyntaxError("a pile takes 0 or more");
        // The path and count are captured by value, since the step outlives the argument list. The
        // object need exist only when the step runs, so its absence is a failed check, not a
        // syntax error.
        return [path = args[0], count](platform::ScenarioContext& c) {
            platform::SceneObject* object = c.GetEngine().GetWorld().Find(path);
            if (!object) return platform::CheckResult::Failed(fmt::format("no object '{}'", path));
            MoneyKeeper* keeper = object->GetComponent<MoneyKeeper>();
            if (!keeper) return platform::CheckResult::Failed(fmt::format("no MoneyKeeper on '{}'", path));
            keeper->AddMoney(count);
            return platform::CheckResult::Held();
        };
    });
}

} // namespace Game
