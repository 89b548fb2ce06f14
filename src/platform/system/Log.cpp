/*
 * Delivers each log line to stderr and to the registered sinks. Settings and sinks live in one
 * process-wide state behind a mutex; Write copies what it needs under the lock and does its output
 * after releasing it. LogCapture is a client of the same mechanism: its constructor registers a
 * sink that appends to a buffer with its own lock, and its destructor removes that sink.
 */
#include "platform/system/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Ids are handed out in rising order and the map is sorted by them, so sinks run in the order
    // they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
};

// Built on first use, so code that logs while other statics are still being initialized finds it
// ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

// Rethrowing is how the type behind the pointer is found out. A null pointer gives an empty
// string.
std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    bool echo;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The minimum level applies to stderr alone; sinks receive lines of every level.
        echo = s.echo && level >= s.minimumEcho;
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    if (echo) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    // Sinks run outside the lock, so one may log or add and remove sinks without deadlocking on
    // the mutex. The price is that a sink removed by another thread after the copy was taken can
    // still be called once more.
    for (auto& sink : sinks) sink(line);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimumEcho = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    // An id that is unknown or already removed is ignored.
    State().sinks.erase(id);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The sink holds its own reference to the buffer rather than to the LogCapture. A call already
    // under way when the capture is destroyed still writes to live memory.
    auto state = state_;
    sink_ = Log::AddSink([state](const LogLine& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

// Matches the level exactly, whereas Contains takes a level and everything above it. It filters a
// copy, so the lock is not held meanwhile.
std::vector<LogLine> LogCapture::Lines(LogLevel level) const {
    std::vector<LogLine> out;
    for (auto& line : Lines())
        if (line.level == level) out.push_back(line);
    return out;
}

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level >= atLeast && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(Lines(level).size());
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
