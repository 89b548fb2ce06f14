#pragma once

#include <string>

#include "platform/engine/Task.h"

namespace engine::services {

// Permission to show the review flow once, asked for ahead of time.
struct ReviewTicket {
    std::string id;
};

// The platform's in-app review flow. Failures are ServiceError; tasks finish on the main thread.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual Task<ReviewTicket> RequestReviewFlow() = 0;
    // Finishes when the flow is over; the platform does not say whether the player rated.
    virtual Task<void> LaunchReviewFlow(ReviewTicket ticket) = 0;
};

}  // namespace engine::services
