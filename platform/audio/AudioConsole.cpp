/*
 * Keeps two libraries off the console: OpenAL Soft through its environment variables, ALSA through
 * a replaced error handler. The handler stores the first message and a count in a function-local
 * static, which TakeSummary turns into one line and empties; the catcher's destructor empties it
 * too.
 */
#include "audio/AudioConsole.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>

namespace platform {

namespace {

struct CaughtMessages {
    std::string first; // the first message: the cause; those after it follow from it
    int count = 0;
};

CaughtMessages& Caught()
{
    static CaughtMessages caught;
    return caught;
}

void CatchAlsaError(const char*, int, const char*, int, const char* format, ...)
{
    CaughtMessages& caught = Caught();
    if (caught.count++ > 0) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than the buffer is cut to 511 characters and the terminator.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    caught.first = text;
}

} // namespace

void QuietOpenAlConsole()
{
    if (std::getenv("ALSOFT_LOGLEVEL")) return; // someone is looking into the sound: let it speak
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    // Overwrite is 0 here, so a log file the user has already chosen stays in force.
    setenv("ALSOFT_LOGFILE", "/dev/null", 0);
}

AlsaErrorCatcher::AlsaErrorCatcher()
{
    snd_lib_error_set_handler(&CatchAlsaError);
}

AlsaErrorCatcher::~AlsaErrorCatcher()
{
    snd_lib_error_set_handler(nullptr);
    Caught() = {};
}

std::string AlsaErrorCatcher::TakeSummary()
{
    CaughtMessages& caught = Caught();
    std::string summary;
    if (caught.count == 1) summary = fmt::format("ALSA: {}", caught.first);
    if (caught.count > 1) summary = fmt::format("ALSA: {}, and {} more messages", caught.first, caught.count - 1);
    caught = {};
    return summary;
}

} // namespace platform
