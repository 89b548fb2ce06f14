/*
 * Keeps the latest breadcrumb lines and the custom keys in one process-wide state. Every access
 * holds its mutex, and readers get copies, so they can walk a result while other threads go on
 * logging.
 */
#include "platform/system/CrashLog.h"

#include <deque>
#include <mutex>

#include "platform/system/Log.h"

namespace engine {
namespace {

struct CrashState {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::map<std::string, std::string> keys;
};

// Built on first use, so code running during static initialization can already log.
CrashState& State() {
    static CrashState state;
    return state;
}

}  // namespace

void CrashLog::Log(std::string_view text) {
    engine::Log::Info("[crash log] " + std::string(text));
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.emplace_back(text);
    // Each call adds one line, so dropping one is enough.
    if (s.lines.size() > MaxLines) s.lines.pop_front();
}

void CrashLog::SetCustomKey(std::string_view key, std::string_view value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.keys.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::string> CrashLog::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

std::map<std::string, std::string> CrashLog::Keys() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.keys;
}

void CrashLog::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.keys.clear();
}

}  // namespace engine
