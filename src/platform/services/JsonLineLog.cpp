/*
 * Builds one JSON line with its time stamp first and appends it to the file, opening and closing
 * the file on each call so that no handle outlives a call.
 */
#include "platform/services/JsonLineLog.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "platform/system/Log.h"

namespace engine::services {
namespace {

std::string UtcNowText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

}  // namespace

void JsonLineLog::Append(nlohmann::ordered_json line) {
    nlohmann::ordered_json stamped = {{"time", UtcNowText()}};
    for (auto& [key, value] : line.items()) stamped[key] = std::move(value);
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw out of
    // Append.
    const std::string text = stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // The stamp and text are ready by now, so the lock covers just the file and reportedFailure_,
    // and lines from two threads cannot mix.
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;  // once: a full disk must not flood the log
        Log::Error("Could not append to " + file_.string());
    }
}

}  // namespace engine::services
