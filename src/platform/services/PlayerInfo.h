#pragma once

#include <string>
#include <vector>

namespace engine::services {

// One social account linked to the player, by its provider's name and that provider's user id.
struct SocialIdentity {
    std::string provider;
    std::string userId;
};

// The signed-in player: the back end's player id and the linked social accounts.
struct PlayerInfo {
    std::string id;
    std::vector<SocialIdentity> identities;

    bool HasIdentity(const std::string& provider) const {
        for (auto& i : identities)
            if (i.provider == provider && !i.userId.empty()) return true;
        return false;
    }
};

}  // namespace engine::services
