/*
 * Passes each log line to the registered sinks in the order they were added, before Write returns.
 * One set of level names serves both printing and parsing.
 */
#include "log/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::string_view LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

bool ParseLogLevel(std::string_view text, LogLevel& level)
{
    for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        // Matching is exact and case-sensitive; `level` stays unchanged when nothing matches.
        if (text == LogLevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

void StderrSink::Write(const LogEntry& entry)
{
    // Relies on LogLevel being declared from least to most severe.
    if (entry.level < _minimum) return;
    // %s needs a terminated string, which data() gives here because each level name is a literal.
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level).data(), entry.text.c_str());
}

bool CapturingSink::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

size_t CapturingSink::Count(std::string_view text) const
{
    // Counts lines, not occurrences: a line containing `text` twice adds 1.
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.text.find(text) != std::string::npos;
    }));
}

void Log::Write(LogLevel level, std::string_view text)
{
    LogEntry entry{level, std::string(text)};
    // A sink may detach itself while writing; walk a copy.
    const std::vector<LogSink*> sinks = _sinks;
    // A sink removed during this loop may still be called, so it must live until Write returns.
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink)
{
    if (std::find(_sinks.begin(), _sinks.end(), sink) == _sinks.end()) _sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink)
{
    _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

} // namespace platform
