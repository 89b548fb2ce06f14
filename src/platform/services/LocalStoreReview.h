#pragma once

#include "platform/services/StoreReview.h"

namespace engine::services {

// A desktop has no review flow to show: the ticket is granted and the flow ends at once.
class LocalStoreReview final : public StoreReview {
public:
    Task<ReviewTicket> RequestReviewFlow() override;
    Task<void> LaunchReviewFlow(ReviewTicket ticket) override;
};

}  // namespace engine::services
