#pragma once
// Keeps the sound libraries' own console output out of the player's console; what matters of it
// reaches our log instead.
//   QuietOpenAlConsole - OpenAL Soft prints nothing, unless the user's environment already sets
//                        its log level (ALSOFT_LOGLEVEL); call it before the first OpenAL call,
//                        which is when the library reads its environment
//   AlsaErrorCatcher   - while one lives, ALSA's error messages (the sound card library under
//                        OpenAL) are caught instead of printed; TakeSummary makes them one line
//
// ALSA's handler is one per process and has no context, so the caught messages live in one
// process-wide store: one catcher at a time (the audio system's).

#include <string>

namespace platform {

void QuietOpenAlConsole();

class AlsaErrorCatcher {
public:
    AlsaErrorCatcher();  // installs the handler
    ~AlsaErrorCatcher(); // ALSA prints its own messages again
    AlsaErrorCatcher(const AlsaErrorCatcher&) = delete;
    AlsaErrorCatcher& operator=(const AlsaErrorCatcher&) = delete;

    // The messages caught since the last call as one line: the first of them, and how many
    // more there were; empty when none came.
    std::string TakeSummary();
};

} // namespace platform
