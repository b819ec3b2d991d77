#pragma once
// Plays a recording back headless (Recording.h).
//   ReplayRecording - runs the recording's frames on a new engine, comparing the state hash after
//                     each with the recorded one: 0 when all agree, 1 after telling on err the
//                     first frame that differs ("replay diverged at frame N"), 2 when the game
//                     can't start as recorded. With `printHash` the last line on out is the
//                     final state's hash (HashLine).
//   HashLine        - "state-hash 0123456789abcdef": --hash's line, the run's end state

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Recording.h"
#include "engine/Engine.h"

namespace app {

// `settings`: the engine's for this build (assets, log level); the recording gives the seed.
int ReplayRecording(const Recording& recording, platform::EngineSettings settings, bool printHash, std::ostream& out,
                    std::ostream& err);

std::string HashLine(uint64_t hash);

} // namespace app
