#pragma once
// The scenario commands of the sound effects.
//   sfx play ID        - plays the id through SFXManager.Instance, as game code does
//   expect sound ID    - the live SFXManager has started a sound with that id since it was made
//   expect nosound ID  - it has not (also holds when there is no live SFXManager)
// The checks read the manager's slot as it is: they never create a manager.

namespace platform {
class ScenarioCommands;
}

namespace Tovrin {

void AddSfxCommands(platform::ScenarioCommands& commands);

} // namespace Tovrin
