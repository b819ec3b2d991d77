/*
 * Follows a run from the engine's frame-end event and feeds one shared probe to a play report, a
 * commit log and a progress line, whichever the options ask for. Start checks the output paths
 * before the first frame, so a bad path is told before the run and not after it. Finish writes the
 * report and its plot at the end, and the destructor does so for a run that left without calling
 * it. The watch refers to the engine and must be destroyed before it.
 */
#include "RunWatch.h"

#include <unistd.h>

#include <cmath>
#include <fmt/format.h>
#include <ostream>
#include <system_error>

#include "engine/Engine.h"
#include "files/WriteFile.h"
#include "game/report/ReportPlot.h"

namespace app {

namespace {

// Why a file cannot be made at `file` (its folder missing, not a folder, or not writable, or the
// name a folder's), or nothing.
std::string WhyNotWritable(const std::filesystem::path& file)
{
    // Passing an error code keeps the lookups from throwing; a folder whose lookup fails is told
    // as one that does not exist.
    std::error_code ec;
    // A bare name such as "run.json" has an empty parent path, which stands for the current
    // folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(folder, ec)) return folder.string() + " is not a folder";
    if (std::filesystem::is_directory(file, ec)) return "it is a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " cannot be written";
    return {};
}

} // namespace

RunWatch::RunWatch(platform::Engine& engine, std::ostream& err) : _engine(engine), _err(err), _probe(engine.GetWorld()) {}

std::filesystem::path PlotFileFor(const std::filesystem::path& report)
{
    // "out/run.json" gives "out/run.svg", and a name without an extension gains one.
    std::filesystem::path plot = report;
    return plot.replace_extension(".svg");
}

std::unique_ptr<RunWatch> RunWatch::Start(platform::Engine& engine, const Options& options, std::ostream& err,
                                          std::string& error)
{
    std::unique_ptr<RunWatch> watch(new RunWatch(engine, err));
    if (options.report) {
        const std::filesystem::path& file = *options.report;
        // PlotFileFor would give this very name back, and the plot would then replace the report
        // just written.
        if (file.extension() == ".svg") {
            error = "--report " + file.string() + ": the plot takes the name with .svg; give the report another";
            return nullptr;
        }
        if (const std::string why = WhyNotWritable(file); !why.empty()) {
            error = "--report " + file.string() + " cannot be written: " + why;
            return nullptr;
        }
        watch->_reportFile = file;
        watch->_report = std::make_unique<Game::PlayReport>(watch->_probe);
    }
    if (options.commitLog) {
        std::string why = WhyNotWritable(*options.commitLog);
        // Open is tried only once the folder check has passed, so a reason found there is kept for
        // the message below.
        if (why.empty()) watch->_commitLog = Game::CommitLog::Open(*options.commitLog, engine.Prefs(), why);
        if (!watch->_commitLog) {
            error = "--commit-log " + options.commitLog->string() + " cannot be written: " + why;
            return nullptr;
        }
    }
    // A window shows its own state; a long headless run on a terminal says how far it is (the
    // bot's run prints its own line each minute).
    watch->_progress = options.progress || (options.headless && !options.autoplay && ::isatty(STDERR_FILENO) == 1);
    // With nothing to feed, no handler is added and frames cost nothing extra. The handler holds a
    // plain pointer to the watch, so the destructor has to remove it.
    if (watch->_report || watch->_commitLog || watch->_progress) {
        watch->_frameEnd = engine.OnFrameEnd.Add([w = watch.get()] { w->AfterFrame(); });
    }
    return watch;
}

RunWatch::~RunWatch()
{
    _engine.OnFrameEnd.Remove(_frameEnd);
    // True when the run ended by an exception or an early return. Finish sets the flag before it
    // writes, so a write that failed there is not tried again here.
    if (!_finished) {
        try {
            Finish();
        } catch (...) { // a report is worth trying, never worth a second error on the way out
        }
    }
}

void RunWatch::AfterFrame()
{
    // Comes first because the report, the commit log and the progress line all work from this
    // probe.
    _probe.FollowScene();
    if (_report) _report->AfterFrame();
    if (_commitLog) _commitLog->AfterFrame(_engine.GetTime().FrameCount(), _probe);
    if (_progress) ShowProgress();
}

void RunWatch::ShowProgress()
{
    // Whole game minutes, rounded down: 125 seconds is minute 2. A frame that passes several
    // minutes at once prints one line, for the latest.
    const auto minute = static_cast<long long>(std::floor(_engine.GetTime().GameTime() / 60.0));
    if (minute <= _lastMinute) return;
    _lastMinute = minute;
    const Game::TimelineEntry now = _probe.Read();
    int bought = 0;
    for (const Game::ZooProbe::Zone& zone : _probe.Zones()) {
        // A zone whose object is gone counts as unpaid but stays in the total: of 4 zones with 2
        // paid and 1 gone, the line says 2 of 4.
        if (const Game::TackingMoneyZone* z = zone.zone.Get(); z && z->AllMoneyTaken()) ++bought;
    }
    _err << fmt::format("zoo: {} game minutes: money {}, stars {}, zoo level {}, {} of {} zones paid\n", minute,
                        now.money, now.stars, now.zooLevel, bought, _probe.Zones().size())
         << std::flush;
}

bool RunWatch::Finish()
{
    _finished = true;
    if (!_report) return true;
    std::string error;
    // The report goes first, and if it fails the plot is not tried. If only the plot fails, the
    // report stays on disk and the result is still false.
    if (!platform::WriteFileAtomically(*_reportFile, Game::ReportToJson(_report->Data()), error)) {
        _err << "zoo: the report " << _reportFile->string() << " " << error << "\n";
        return false;
    }
    const std::filesystem::path plot = PlotFileFor(*_reportFile);
    if (!platform::WriteFileAtomically(plot, Game::PlotReport(_report->Data()), error)) {
        _err << "zoo: the plot " << plot.string() << " " << error << "\n";
        return false;
    }
    return true;
}

} // namespace app
