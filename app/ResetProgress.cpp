/*
 * Clears the progress in a prefs file and commits the result, asking first unless told not to. The
 * cases that end the command early come before the store is opened: no file, no terminal to ask
 * on, or an answer other than yes. From there on the store's log goes to a capturing sink, so that
 * a failed open or commit can be told on err with its reasons.
 */
#include "ResetProgress.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#include "game/progress/ProgressReset.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"

namespace app {

namespace {

constexpr int kDeclined = 1;
constexpr int kCannotReset = 1;
constexpr int kNoTerminal = 2;

// "y" or "yes", in any case, with blanks around it.
bool Agreed(std::string line)
{
    // The lambdas take unsigned char because isspace and tolower are undefined for negative
    // values. A carriage return is dropped too, so " Yes\r" becomes "yes".
    line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; }), line.end());
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    return line == "y" || line == "yes";
}

// The store's own error lines, as one.
std::string Why(const platform::CapturingSink& sink)
{
    std::string why;
    // Entries of other levels are skipped; two errors "a" and "b" give "a; b".
    for (const platform::LogEntry& entry : sink.Entries()) {
        if (entry.level != platform::LogLevel::Error) continue;
        if (!why.empty()) why += "; ";
        why += entry.text;
    }
    return why.empty() ? "it could not be opened" : why;
}

} // namespace

int ResetProgressCommand(const std::filesystem::path& file, bool yes, ResetAnswer answer, std::ostream& out,
                         std::ostream& err)
{
    std::error_code error;
    // exists() also returns false when the lookup itself fails, so only a false without an error
    // means there is no file; a failed lookup goes on.
    if (!std::filesystem::exists(file, error) && !error) {
        // Opening would create an empty store: there is nothing to clear, and nothing to make.
        out << "zoo: no progress is stored in " << file.string() << ": nothing to clear\n";
        return 0;
    }
    if (!yes) {
        if (!answer.terminal) {
            err << "zoo: --reset-progress asks before clearing, and standard input is no terminal: add --yes to clear "
                   "the progress in "
                << file.string() << " without asking\n";
            return kNoTerminal;
        }
        out << "Clear the progress stored in " << file.string()
            << " (money, stars, bought zones, the tutorial)? The sound, music and vibration settings are kept. [y/N] "
            << std::flush;
        std::string line;
        // End of input and an empty line both count as no.
        if (!std::getline(answer.in, line) || !Agreed(line)) {
            out << "zoo: nothing cleared\n";
            return kDeclined;
        }
    }

    platform::CapturingSink sink; // outlives the log and the store that write to it
    platform::Log log;
    log.AddSink(&sink);
    platform::PrefsStore store(log);
    if (!store.OpenFile(file)) {
        err << "zoo: can't reset the progress in " << file.string() << ", nothing was cleared: " << Why(sink) << "\n";
        return kCannotReset;
    }
    // Counted before clearing, so the settings left are the difference: 5 rows with 3 cleared
    // print 3 progress keys and 2 settings.
    const size_t kept = store.Snapshot().size();
    const size_t cleared = Game::ClearProgress(store);
    if (!store.Commit()) {
        err << "zoo: can't reset the progress in " << file.string() << ", nothing was cleared: " << Why(sink) << "\n";
        return kCannotReset;
    }
    out << "zoo: cleared " << cleared << (cleared == 1 ? " progress key" : " progress keys") << " from " << file.string()
        << "; kept " << kept - cleared << (kept - cleared == 1 ? " setting" : " settings") << "\n";
    return 0;
}

} // namespace app
