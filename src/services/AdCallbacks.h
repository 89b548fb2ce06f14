#pragma once

#include <cstdint>

#include "platform/system/EnumNames.h"

namespace Services::Ads {

// One shown (or refused) ad: every report names the show it belongs to, so a listener never takes
// the report of another show, or of a background load, for its own. 0 is no show.
using AdSession = std::uint64_t;

// The shared types of the ad reports.
struct AdCallbacks {
    enum class InterstitalState : std::int32_t { DidShow = 0, DidDismiss = 1, DidError = 2 };
    // DidError: the ad that was asked for could not be shown (it failed, or the SDK never
    // answered); nothing will follow for that show.
    enum class RewardState : std::int32_t { DidShow = 0, DidDismiss = 1, DidReward = 2, DidError = 3 };
    enum class RewardInventoryState : std::int32_t { HasInventory = 0, EmptyInventory = 1 };

    // What rewarded handlers receive.
    class RewardStateChange {
    public:
        explicit RewardStateChange(RewardState state, AdSession session = 0)
            : state(state), session(session) {}
        const RewardState state;
        const AdSession session;
    };
};

TAMBREL_ENUM_NAMES(AdCallbacks::InterstitalState, {AdCallbacks::InterstitalState::DidShow, "DidShow"},
                   {AdCallbacks::InterstitalState::DidDismiss, "DidDismiss"},
                   {AdCallbacks::InterstitalState::DidError, "DidError"})
TAMBREL_ENUM_NAMES(AdCallbacks::RewardState, {AdCallbacks::RewardState::DidShow, "DidShow"},
                   {AdCallbacks::RewardState::DidDismiss, "DidDismiss"},
                   {AdCallbacks::RewardState::DidReward, "DidReward"},
                   {AdCallbacks::RewardState::DidError, "DidError"})

}  // namespace Services::Ads
