/*
 * Turns a saved report into an SVG picture in steps that depend on each other: read the file,
 * parse it, draw and write. The first step that fails ends the command with one message on err and
 * the bad-input code, so the plot file is not touched until the report has parsed.
 */
#include "PlotCommand.h"

#include <ostream>

#include "files/ReadFile.h"
#include "files/WriteFile.h"
#include "game/report/ReportData.h"
#include "game/report/ReportPlot.h"

namespace app {

namespace {

constexpr int kBadInput = 2;
// Three game hours of seconds at about a hundred bytes each, many times over.
constexpr size_t kMaxReportBytes = 256u << 20;

} // namespace

int RunPlotCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty()) {
        err << "usage: zoo plot REPORT OUT.svg\n";
        return kBadInput;
    }
    const std::string& reportFile = arguments[0];
    const std::string& plotFile = arguments[1];
    const platform::FileRead file = platform::ReadFile(reportFile, kMaxReportBytes);
    if (!file.ok) {
        err << "zoo: can't read the report " << reportFile << ": it " << file.error << "\n";
        return kBadInput;
    }
    // Shared by the parse and the write below, so each failure's text must be printed before the
    // next step reuses the string.
    std::string error;
    const std::optional<Game::ReportData> report = Game::ReportFromJson(file.text, error);
    if (!report) {
        err << "zoo: " << reportFile << " is no report: " << error << "\n";
        return kBadInput;
    }
    if (!platform::WriteFileAtomically(plotFile, Game::PlotReport(*report), error)) {
        err << "zoo: the plot " << plotFile << " " << error << "\n";
        return kBadInput;
    }
    out << "wrote " << plotFile << "\n";
    return 0;
}

} // namespace app
