// The run's last line of error handling: whatever escapes a run becomes one line naming what
// went wrong and the status 2, instead of an abort; a run that returns keeps its status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ErrorBoundary.h"

namespace app {
namespace {

TEST(ErrorBoundary, ARunThatReturnsKeepsItsStatusAndSaysNothing)
{
    for (const int status : {0, 1, 2}) {
        std::ostringstream err;
        EXPECT_EQ(RunReportingErrors([status] { return status; }, err), status);
        EXPECT_EQ(err.str(), "");
    }
}

TEST(ErrorBoundary, WhatEscapesARunIsOneLineAndStatus2)
{
    // A real file system error: the status of a link to itself.
    const std::filesystem::path loop = std::filesystem::temp_directory_path() / ("zoo-loop-" + std::to_string(getpid()));
    std::filesystem::remove(loop);
    std::filesystem::create_symlink(loop, loop);
    struct Case {
        const char* name;
        std::function<int()> run;
        std::string line;
    };
    const Case cases[] = {
        {"a file system error names its path",
         [&] { return static_cast<int>(std::filesystem::is_regular_file(loop)); },
         "zoo: filesystem error: status: Too many levels of symbolic links [" + loop.string() + "]\n"},
        {"out of memory", [] () -> int { throw std::bad_alloc(); }, "zoo: out of memory\n"},
        {"any other exception", [] () -> int { throw std::runtime_error("ui: no font"); }, "zoo: ui: no font\n"},
        {"not even an exception", [] () -> int { throw 7; }, "zoo: an error of unknown kind ended the run\n"},
        {"each place it passed through, outermost first",
         [] () -> int {
             try {
                 try {
                     throw std::bad_alloc();
                 } catch (...) {
                     std::throw_with_nested(std::runtime_error("line 3: wait 10"));
                 }
             } catch (...) {
                 std::throw_with_nested(std::runtime_error("walk.txt"));
             }
         },
         "zoo: walk.txt: line 3: wait 10: out of memory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(RunReportingErrors(c.run, err), 2);
        EXPECT_EQ(err.str(), c.line);
    }
    std::filesystem::remove(loop);
}

// What reaches std::terminate, where no catch can be: the process exits 2 with the same line.
// A throw out of a noexcept function, a terminate with no exception at all.
void CallWithoutExceptions(const std::function<void()>& callback) noexcept
{
    callback();
}

TEST(ErrorBoundaryDeathTest, WhatEndsInTerminate_ExitsWithStatus2AndOneLine_NotAnAbort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ExitOnTerminate();
            CallWithoutExceptions([] { throw std::runtime_error("a sound callback failed"); });
        },
        ::testing::ExitedWithCode(2), "^zoo: a sound callback failed\n$");
    EXPECT_EXIT(
        {
            ExitOnTerminate();
            std::terminate();
        },
        ::testing::ExitedWithCode(2), "^zoo: the run was ended by an error of the program\n$");
}

} // namespace
} // namespace app
