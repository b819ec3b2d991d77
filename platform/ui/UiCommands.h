#pragma once
// The scenario commands of the screen-space UI.
//   AddUiCommands - `tap PATH` (a click at the centre of the object's rectangle, on the next
//                   frame) and `expect text PATH "TEXT"`

namespace platform {

class ScenarioCommands;

void AddUiCommands(ScenarioCommands& commands);

} // namespace platform
