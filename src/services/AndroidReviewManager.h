#pragma once

#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/services/StoreReview.h"

namespace Nilo {

// The client of the platform's in-app review: a ticket is asked for ahead of time, and the review
// launched with it later. Each of the two steps answers its own callback (true when the review
// flow ran), so a late answer of the request never reaches a launch's caller.
class AndroidReviewManager : public engine::Component {
public:
    std::optional<engine::services::ReviewTicket> _playReviewInfo;
    std::function<void(bool)> _RequestCallback;
    std::function<void(bool)> _Callback;

    engine::Routine RequestReview(std::function<void(bool)> callback);
    engine::Routine ShowReview(std::function<void(bool)> callback);

    // The manager of the hub, inactive ones included; null when there is none.
    static AndroidReviewManager* Find();
};

}  // namespace Nilo
