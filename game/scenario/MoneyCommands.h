#pragma once
// The scenario commands of the money lying about in the zoo.
//   AddMoneyCommands - `money keeper PATH add N`: N more on the cash pile at PATH (its
//                      MoneyKeeper's AddMoney: the pile shows it at once, and it goes on to the
//                      wallet when the player stands there), as if a payment had landed

namespace platform {
class ScenarioCommands;
}

namespace Game {

void AddMoneyCommands(platform::ScenarioCommands& commands);

} // namespace Game
