#pragma once
// The last line of error handling of a run.
//   RunReportingErrors - runs a run; an exception that escapes it is one line on err and the
//                        status 2, where it would otherwise end the process with an abort
//
// The loaders report bad data themselves, by file and place; this catches what they could not
// (out of memory, a file system error, which names its path and operation), so a script always
// reads an exit status and a message, never a signal.

#include <functional>
#include <iosfwd>

namespace app {

int RunReportingErrors(const std::function<int()>& run, std::ostream& err);

} // namespace app
