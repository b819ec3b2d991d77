#pragma once
// The values a run has seen committed to the preferences file, for a harness that kills the
// game at random and then checks that every value logged is in the file.
//   CommitLog - after every frame, once the frame's commit has returned with nothing left
//               pending, appends what changed in the store's money and paid zones, and flushes
//
// Format: text, one entry a line, in frame order; a line starting with '#' is a comment.
//   # zoo commit log 1: values committed to STORE-FILE
//   frame 123 money 450
//   frame 130 bought Level/Zones/BuyingZone_1 key BuyingZone_1_currentCost
// "money N": the store's int "Money" was N. "bought PATH key KEY": the zone at PATH is paid,
// its int KEY is 0 or less. A money line comes only when the total differs from the last one
// logged; a zone is logged once (a zone paid in an earlier run too, the first time it is seen).
// A frame whose commit failed logs nothing; its values come with the next frame that commits.
// Frames are counted from the run's start (Time::FrameCount). The file is flushed after every
// frame that wrote to it, so a run killed at any moment leaves whole lines only, the last one
// perhaps cut short.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/report/ZooProbe.h"

namespace platform {
class PrefsStore;
}

namespace Game {

class CommitLog {
public:
    // Creates (or empties) `file`; nothing, with why in `error`, when it cannot be written.
    static std::unique_ptr<CommitLog> Open(const std::filesystem::path& file, const platform::PrefsStore& prefs,
                                           std::string& error);
    ~CommitLog();
    CommitLog(const CommitLog&) = delete;
    CommitLog& operator=(const CommitLog&) = delete;

    // After each frame's commit: logs what is newly durable; `frame` numbers the frame.
    void AfterFrame(int64_t frame, const ZooProbe& probe);

private:
    CommitLog(std::FILE* file, const platform::PrefsStore& prefs) : _file(file), _prefs(prefs) {}

    std::FILE* _file;
    const platform::PrefsStore& _prefs;
    std::optional<int> _money;        // the last money logged
    std::set<std::string> _bought;    // the cost keys logged as paid
};

} // namespace Game
