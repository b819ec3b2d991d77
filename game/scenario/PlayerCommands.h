#pragma once
// The scenario commands of the player and the things it walks among.
//   AddPlayerCommands - `teleport PATH X Y Z`, `walk PATH`, `expect near PATH PATH DISTANCE`,
//                       `expect items N` and `expect animator PATH PARAM VALUE`
//
// `walk PATH` advances time: it pushes the stick, as `stick` does, towards the object (for a
// zone, towards its trigger volume; for any other object with a trigger collider, that volume)
// until the player stands inside the volume (seen from above: its feet's x and z), then releases
// the stick and runs one more frame, so the player stands still inside when the next line runs.
// Within one frame's walk of the aim (the volume's centre, or the object) the stick is pushed
// only so far as to end on it, so a high time scale does not step over a small volume.
// An object with no volume counts as reached within 0.5 m. It fails after 30 s of frames at the
// frame rate (1,800 at 1/60 s), counted in frames so that it ends at any time scale, also 0.

namespace platform {
class ScenarioCommands;
}

namespace Game {

void AddPlayerCommands(platform::ScenarioCommands& commands);

} // namespace Game
