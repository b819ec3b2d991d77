#pragma once
// The scenario command that leaves a picture of the moment a script has reached.
//   AddScreenshotCommand - `screenshot FILE`: draws the current frame offscreen, as --screenshot
//                          does, at the UI's screen size, and writes it as a PNG file
//
// The offscreen context is made on the first picture and kept for the rest of the run; a
// picture that can't be drawn or written fails the check with the reason.

namespace platform {
class ScenarioCommands;
}

namespace app {

void AddScreenshotCommand(platform::ScenarioCommands& commands);

} // namespace app
