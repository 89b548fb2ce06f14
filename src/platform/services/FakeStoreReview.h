#pragma once

#include <vector>

#include "platform/services/FakeScript.h"
#include "platform/services/StoreReview.h"

namespace engine::services {

// The review flow for tests: "RequestReviewFlow" and "LaunchReviewFlow" answer as scripted (fail
// with a ServiceError to play an unavailable review service).
class FakeStoreReview final : public StoreReview {
public:
    FakeScript script;
    std::vector<std::string> launchedTickets;

    Task<ReviewTicket> RequestReviewFlow() override {
        return script.Answer("RequestReviewFlow", ReviewTicket{"ticket-" + std::to_string(++tickets_)});
    }
    Task<void> LaunchReviewFlow(ReviewTicket ticket) override {
        launchedTickets.push_back(ticket.id);
        return script.Complete("LaunchReviewFlow");
    }

private:
    int tickets_ = 0;
};

}  // namespace engine::services
