#pragma once
// What watches a run for the flags --report, --commit-log and --progress; it only reads the game.
//   RunWatch - after every frame: the report's timeline and purchases, the commit log's lines,
//              and a progress line every game minute; at the end, the report file and its plot
//
// The report is written when the run ends (Finish, or at the latest when the watch goes, so a
// run ended by an error or a stop signal leaves one too), whole or not at all: beside it first,
// then renamed over it. The plot goes beside it, the same name with ".svg".
// Progress lines go to the error stream, once every game minute, when it is a terminal or
// --progress asks; never to the output, which a run's checks and dumps own.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "Options.h"
#include "core/Event.h"
#include "game/report/CommitLog.h"
#include "game/report/PlayReport.h"
#include "game/report/ZooProbe.h"

namespace platform {
class Engine;
}

namespace app {

class RunWatch {
public:
    // Nothing, with the one error to tell (naming the flag and the file), when a file cannot be
    // written; a watch that does nothing when no flag asks for one.
    static std::unique_ptr<RunWatch> Start(platform::Engine& engine, const Options& options, std::ostream& err,
                                           std::string& error);
    ~RunWatch(); // writes the report when Finish has not
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Writes the report and its plot; false after telling `err` why not.
    bool Finish();
    // The report being made (for a player that adds stuck events); nullptr without --report.
    Game::PlayReport* Report() { return _report.get(); }

private:
    RunWatch(platform::Engine& engine, std::ostream& err);
    void AfterFrame();
    void ShowProgress();

    platform::Engine& _engine;
    std::ostream& _err;
    Game::ZooProbe _probe;
    std::unique_ptr<Game::PlayReport> _report;
    std::unique_ptr<Game::CommitLog> _commitLog;
    std::optional<std::filesystem::path> _reportFile;
    bool _progress = false;
    bool _finished = false;
    long long _lastMinute = 0;
    platform::ListenerToken _frameEnd;
};

// The plot's file beside a report: FILE with ".svg" for its extension.
std::filesystem::path PlotFileFor(const std::filesystem::path& report);

} // namespace app
