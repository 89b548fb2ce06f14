#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine::services {

// Appends one compact JSON object per line to a file: what the local analytics doors "send".
// Each line starts with the UTC time of the call. Thread-safe.
class JsonLineLog {
public:
    explicit JsonLineLog(std::filesystem::path file) : file_(std::move(file)) {}

    void Append(nlohmann::ordered_json line);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    bool reportedFailure_ = false;
};

}  // namespace engine::services
