#pragma once
// The scenario commands of the page UI.
//   AddPageCommands - `expect page PATH Shown|Showing|Hidden|Hiding`: the object carries a page
//                     in that status (a page not used yet reads Shown); fails with the status
//                     found, "no page" or "no such object"

namespace platform {
class ScenarioCommands;
}

namespace Orvella {

void AddPageCommands(platform::ScenarioCommands& commands);

} // namespace Orvella
