#pragma once

#include <optional>

#include "app/Enums.h"

namespace Nilo {

class PlayerProfile;

// The gold notes a followed page pays, once per page and player, wherever the follow was asked.
struct FollowReward {
    static constexpr int GoldNotes = 50;

    int before = 0;
    int after = 0;

    // The player's follow flag of the page; null for a type that is no page.
    static bool* Flag(PlayerProfile& profile, Enums::SocialLinkType type);
    // Pays and sets the flag; nothing (logged) when the flag is already set or there is no page.
    static std::optional<FollowReward> Pay(Enums::SocialLinkType type);
};

}  // namespace Nilo
