#pragma once
// `zoo plot REPORT OUT.svg`: draws a run's report file (--report) as an SVG picture.
//   RunPlotCommand - 0 when the picture is written; 2 for wrong arguments, a report that cannot
//                    be read or is no report, or a picture that cannot be written, told on err

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `arguments`: the words after "plot".
int RunPlotCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace app
