#include "ErrorBoundary.h"

#include <exception>
#include <new>
#include <ostream>

namespace app {

namespace {
constexpr int kRunFailed = 2; // as for bad input: what escapes comes of the input, or of memory
} // namespace

int RunReportingErrors(const std::function<int()>& run, std::ostream& err)
{
    try {
        return run();
    } catch (const std::bad_alloc&) {
        err << "zoo: out of memory\n";
    } catch (const std::exception& e) {
        err << "zoo: " << e.what() << "\n";
    } catch (...) {
        err << "zoo: an error of unknown kind ended the run\n";
    }
    return kRunFailed;
}

} // namespace app
