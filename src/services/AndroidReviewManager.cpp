/*
 * Runs the store review as two coroutines that meet in _playReviewInfo: RequestReview fills it and
 * ShowReview takes it out to launch. Standard exceptions from the review service are caught and
 * logged inside the routines.
 */
#include "services/AndroidReviewManager.h"

#include <exception>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;
using engine::services::ServiceDoors;

namespace {

// Empties the stored callback before running it, so it answers once and may safely store a new one
// from within.
void Answer(std::function<void(bool)>& stored, bool ran) {
    if (auto callback = std::exchange(stored, nullptr)) callback(ran);
}

}  // namespace

Routine AndroidReviewManager::RequestReview(std::function<void(bool)> callback) {
    _RequestCallback = std::move(callback);
    bool failed = false;
    try {
        _playReviewInfo = co_await ServiceDoors::review().RequestReviewFlow();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Review: no review flow: ") + e.what());
        failed = true;
    }
    if (failed) Answer(_RequestCallback, false);
}

Routine AndroidReviewManager::ShowReview(std::function<void(bool)> callback) {
    _Callback = std::move(callback);
    // With no ticket the caller hears false at once and can fall back.
    if (!_playReviewInfo) {
        Answer(_Callback, false);
        co_return;
    }
    // The ticket leaves the member before the launch, so it serves one launch; another needs a new
    // request.
    services::ReviewTicket ticket = std::move(*_playReviewInfo);
    _playReviewInfo.reset();
    bool ran = true;
    try {
        co_await ServiceDoors::review().LaunchReviewFlow(std::move(ticket));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Review: the review flow failed: ") + e.what());
        ran = false;
    }
    Answer(_Callback, ran);
}

AndroidReviewManager* AndroidReviewManager::Find() {
    return FindObjectOfType<AndroidReviewManager>(true);
}

}  // namespace Nilo
