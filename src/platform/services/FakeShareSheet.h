#pragma once

#include <vector>

#include "platform/services/FakeScript.h"
#include "platform/services/ShareSheet.h"

namespace engine::services {

// The share sheet for tests: answers `outcome` as the script's "Share" reply says.
class FakeShareSheet final : public ShareSheet {
public:
    FakeScript script;
    ShareOutcome outcome{ShareResult::Shared, "fake-app"};
    std::vector<ShareContent> shared;

    Task<ShareOutcome> Share(ShareContent content) override {
        shared.push_back(std::move(content));
        return script.Answer("Share", outcome);
    }
};

}  // namespace engine::services
