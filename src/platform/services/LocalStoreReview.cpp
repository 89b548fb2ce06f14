/*
 * Hands out a ticket made of "local-" and eight random hex digits; launching accepts whatever
 * ticket it gets, logs a line and is finished on return.
 */
#include "platform/services/LocalStoreReview.h"

#include "platform/services/RandomId.h"
#include "platform/system/Log.h"

namespace engine::services {

Task<ReviewTicket> LocalStoreReview::RequestReviewFlow() {
    return Task<ReviewTicket>::FromResult(ReviewTicket{"local-" + RandomId::Hex(8)});
}

Task<void> LocalStoreReview::LaunchReviewFlow(ReviewTicket) {
    Log::Info("Store review: a phone would show its review flow here");
    return Task<void>::Completed();
}

}  // namespace engine::services
