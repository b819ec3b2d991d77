#include "ErrorBoundary.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <ostream>

namespace app {

namespace {

// What one exception says, then what it was thrown for, if it was thrown in passing.
void Describe(const std::exception_ptr& error, std::string& message)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        message += "out of memory";
    } catch (const std::exception& e) {
        message += e.what();
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            message += ": ";
            Describe(std::current_exception(), message);
        }
    } catch (...) {
        message += "an error of unknown kind ended the run";
    }
}

[[noreturn]] void ExitReportingError()
{
    const std::exception_ptr error = std::current_exception();
    const std::string message = error ? ErrorMessage(error) : "the run was ended by an error of the program";
    // stdio, not iostreams: at this point nothing more is known of the state of std::cerr.
    std::fprintf(stderr, "zoo: %s\n", message.c_str());
    std::fflush(stderr);
    // No destructors: what std::terminate interrupted may not be left in a state to run them.
    // The store commits as it goes, so nothing committed is lost.
    std::_Exit(kRunFailed);
}

} // namespace

std::string ErrorMessage(const std::exception_ptr& error)
{
    std::string message;
    Describe(error, message);
    return message;
}

int RunReportingErrors(const std::function<int()>& run, std::ostream& err)
{
    try {
        return run();
    } catch (...) {
        err << "zoo: " << ErrorMessage(std::current_exception()) << "\n";
    }
    return kRunFailed;
}

void ExitOnTerminate()
{
    std::set_terminate(ExitReportingError);
}

} // namespace app
