#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Lines go to stderr (unless muted) and to every open capture; tests open a
// LogCapture to read what was logged. Thread-safe.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Echo to stderr; on by default, the test support turns it off to keep output short.
    static void SetEcho(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// The message of an exception, for a log line ("unknown exception" for one that is not a
// std::exception). With no argument: the exception being handled now.
std::string DescribeException(const std::exception_ptr& error = std::current_exception());

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<LogLine> Lines(LogLevel level) const;
    // True when some line of at least this level contains the fragment.
    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Info) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int sink_;
};

}  // namespace engine
