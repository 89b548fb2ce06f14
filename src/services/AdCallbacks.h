#pragma once

#include <cstdint>

#include "platform/system/EnumNames.h"

namespace Services::Ads {

// One shown (or refused) ad: every report names the show it belongs to, so a listener never takes
// the report of another show, or of a background load, for its own. 0 is no show.
using AdSession = std::uint64_t;

#define SERVICES_ADS_INTERSTITIAL_STATE(M_) M_(DidShow, 0) M_(DidDismiss, 1) M_(DidError, 2)
// DidError: the ad that was asked for could not be shown (it failed, or the SDK never answered);
// nothing will follow for that show.
#define SERVICES_ADS_REWARD_STATE(M_) M_(DidShow, 0) M_(DidDismiss, 1) M_(DidReward, 2) M_(DidError, 3)

// The shared types of the ad reports.
struct AdCallbacks {
    enum class InterstitalState : std::int32_t { TAMBREL_ENUM_MEMBERS(SERVICES_ADS_INTERSTITIAL_STATE) };
    enum class RewardState : std::int32_t { TAMBREL_ENUM_MEMBERS(SERVICES_ADS_REWARD_STATE) };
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

TAMBREL_ENUM_NAMES_OF(AdCallbacks::InterstitalState, SERVICES_ADS_INTERSTITIAL_STATE)
TAMBREL_ENUM_NAMES_OF(AdCallbacks::RewardState, SERVICES_ADS_REWARD_STATE)

}  // namespace Services::Ads
