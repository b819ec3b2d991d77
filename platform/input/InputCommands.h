#pragma once
// The scenario commands of player input.
//   AddInputCommands - `stick X Y` (the scripted axes, clamped to the unit circle, from the next
//                      frame until changed; `stick 0 0` releases) and
//                      `expect axes X Y [TOLERANCE]` (the axes the game reads now)

namespace platform {

class ScenarioCommands;

void AddInputCommands(ScenarioCommands& commands);

} // namespace platform
