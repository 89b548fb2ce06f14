#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/Task.h"

namespace engine::services {

enum class ShareResult { Shared, NotShared, Unknown };

struct ShareContent {
    std::filesystem::path file;  // may be empty
    std::string text;
    std::string url;
};

struct ShareOutcome {
    ShareResult result = ShareResult::Unknown;
    std::string target;  // the app the player chose, when the platform says
};

// The platform's native share sheet. Main thread; the task finishes there.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual Task<ShareOutcome> Share(ShareContent content) = 0;
};

}  // namespace engine::services
