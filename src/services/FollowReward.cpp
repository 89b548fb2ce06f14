/*
 * Pays the follow reward against a per-page flag in the player profile. Pay looks the flag up
 * through Flag, refuses if it is set, and otherwise returns the gold note balance from before and
 * after the payment.
 */
#include "services/FollowReward.h"

#include "app/App.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"

namespace Nilo {

// The pointer leads into the profile itself, so writing through it changes the player's record; it
// must not outlive the profile.
bool* FollowReward::Flag(PlayerProfile& profile, Enums::SocialLinkType type) {
    switch (type) {
        case Enums::SocialLinkType::Facebook:
            return &profile._FBFollow;
        case Enums::SocialLinkType::Instagram:
            return &profile._InstaFollow;
        case Enums::SocialLinkType::X:
            return &profile._xFollow;
        case Enums::SocialLinkType::Discord:
            return &profile._discordFollow;
        default:
            return nullptr;
    }
}

std::optional<FollowReward> FollowReward::Pay(Enums::SocialLinkType type) {
    const auto& profile = App::m_PlayerProfile;
    bool* flag = profile ? Flag(*profile, type) : nullptr;
    if (!flag) return std::nullopt;
    if (*flag) {
        engine::Log::Info("Follow reward: " + engine::EnumNames<Enums::SocialLinkType>::ToName(type) +
                          " was paid before");
        return std::nullopt;
    }
    FollowReward paid;
    paid.before = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    EconomyFunctionsLocal::IncrementPlayersBalance(Enums::Currency::GOLD_NOTES, GoldNotes, true);
    // Read back instead of computed as before + 50, so it shows the balance the economy code
    // really holds.
    paid.after = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    *flag = true;
    return paid;
}

}  // namespace Nilo
