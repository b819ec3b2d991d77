#pragma once
// Recordings of a run's input: --record writes one as the run goes (in a window too, to replay a
// person's play headless), --replay plays one back and checks its trail of state hashes.
//   WindowToggle     - what the window's keys do outside the game's input (Esc, the inspector key)
//   RecordingStart   - what a run starts from: seed, first scene, screen size, whether it ran in a
//                      window (with the loading screen, pause menu and inspector overlay), the
//                      stored preferences
//   RecordedFrame    - one frame: its length, a new screen size, the window's toggles before it,
//                      the raw input it took in, the state hash after it
//   Recording        - a whole file, read back and checked
//   RecordingError   - a file that can't be read or written, "FILE:LINE: what" (no line when the
//                      file can't be opened at all)
//   RecordingWriter  - writes a recording as the run goes, one line a frame, flushed every frame
//   ReadRecording    - reads and checks a whole file before any of it runs
//
// The file: JSON lines, version 1; every frame carries the state hash after it (engine/StateHash.h),
// so a replay that goes another way says in which frame it did.
//   line 1:   {"recording": "zoo input", "version": 1, "seed": "N", "scene": "Name" or null,
//              "size": [W, H], "window": true|false,
//              "prefs": [["key", "int"|"float"|"string", value], ...]}
//   per frame, numbered from 1 in order; members other than frame, ticks and hash only when
//   there is something to say:
//             {"frame": N, "ticks": T, "size": [W, H], "toggles": ["pause-menu"|"inspector", ...],
//              "pointer": [["press"|"move"|"release", x, y], ...], "keys": [x, y],
//              "stick": [x, y], "hash": "16 hex digits"}
//             ticks: the frame's real length (1/60,000,000 s); size: the screen from this frame on;
//             keys and stick: the keyboard's and the scripted axes from this frame on
//   last:     {"end": N}, N the number of frames; a file without it was cut short.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/Input.h"
#include "prefs/PrefsTable.h"
#include "time/Time.h"

namespace platform {
class Engine;
}

namespace app {

enum class WindowToggle { PauseMenu, Inspector };

struct RecordingStart {
    uint64_t seed = 1;
    std::optional<std::string> scene; // none: the boot scene
    glm::ivec2 size{1280, 720};
    bool window = false;
    std::vector<platform::PrefsRow> prefs;
};

struct RecordedFrame {
    platform::Ticks ticks = 0;
    std::optional<glm::ivec2> size;
    std::vector<WindowToggle> toggles;
    platform::InputFrame input;
    uint64_t hash = 0;
};

struct Recording {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
};

class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordingWriter {
public:
    // Writes the first line; throws RecordingError when the file can't be made.
    RecordingWriter(const std::filesystem::path& file, const RecordingStart& start, platform::Engine& engine);
    ~RecordingWriter(); // writes the end line
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // A toggle the window applies before the coming frame.
    void NoteToggle(WindowToggle toggle) { _toggles.push_back(toggle); }
    // After each frame: its length, screen, input and state hash.
    void EndFrame(platform::Engine& engine);

private:
    std::filesystem::path _file;
    std::ofstream _out;
    int64_t _frames = 0;
    platform::Ticks _realTicks = 0;
    glm::ivec2 _size;
    glm::vec2 _keys{0.0f};
    glm::vec2 _stick{0.0f};
    std::vector<WindowToggle> _toggles;
};

// Throws RecordingError naming the file and the line for a file that can't be read, isn't a
// recording, is of another version, has a line that doesn't fit, or was cut short.
Recording ReadRecording(const std::filesystem::path& file);

} // namespace app
