#pragma once
// The scenario commands of the audio framework.
//   expect playing N - exactly N streams are playing now (paused ones do not count)

namespace platform {
class ScenarioCommands;
}

namespace Tovrin {

void AddAudioCommands(platform::ScenarioCommands& commands);

} // namespace Tovrin
