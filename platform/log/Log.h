#pragma once
// The engine's levelled log: every line goes to each attached sink.
//   LogLevel, LogEntry    - one line and its level
//   LogSink               - where lines go
//   StderrSink            - prints lines at or above a minimum level
//   CapturingSink         - keeps every line, for tests and scenario checks
//   Log                   - fans lines out to its sinks

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);
// Parses "info", "warning" or "error"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class StderrSink final : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : _minimum(minimum) {}
    void SetMinimum(LogLevel minimum) { _minimum = minimum; }
    void Write(const LogEntry& entry) override;

private:
    LogLevel _minimum;
};

class CapturingSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { _entries.push_back(entry); }
    const std::vector<LogEntry>& Entries() const { return _entries; }
    // True when some captured line contains `text`.
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; a sink must outlive its registration.
    void AddSink(LogSink* sink);
    void RemoveSink(LogSink* sink);

private:
    std::vector<LogSink*> _sinks;
};

} // namespace platform
