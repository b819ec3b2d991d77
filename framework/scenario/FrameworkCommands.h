#pragma once
// The scenario commands of the framework: manager instances, vibration, haptic checks, pointer.

namespace platform {
class ScenarioCommands;
}

namespace Tovrin {

void AddFrameworkCommands(platform::ScenarioCommands& commands);

} // namespace Tovrin
