#pragma once
// The last line of error handling of a run.
//   ErrorMessage       - an escaped exception in words: the places it passed through, outermost
//                        first, then what went wrong ("FILE: line 3: wait 10: out of memory")
//   RunReportingErrors - runs a run; an exception that escapes it is one line on err and the
//                        status 2, where it would otherwise end the process with an abort
//   ExitOnTerminate    - makes std::terminate (an exception out of a destructor, a noexcept
//                        function or a library's thread) the same line on stderr and status 2
//
// The loaders report bad data themselves, by file and place; this catches what they could not
// (out of memory, a file system error, which names its path and operation), so a script always
// reads an exit status and a message, never a signal. A place adds itself on the way out with
// std::throw_with_nested (the scenario file, then its line).

#include <exception>
#include <functional>
#include <iosfwd>
#include <string>

namespace app {

constexpr int kRunFailed = 2; // as for bad input: what escapes comes of the input, or of memory

std::string ErrorMessage(const std::exception_ptr& error);

int RunReportingErrors(const std::function<int()>& run, std::ostream& err);

void ExitOnTerminate();

} // namespace app
