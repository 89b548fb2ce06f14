/*
 * Answers whether the player owns at least one toy of the catalogue; without a profile the answer
 * is no.
 */
#include "wardrobe/ToysManager.h"

#include "app/App.h"
#include "player/PlayerProfile.h"

namespace Nilo {

bool ToysManager::HasBoughtAnyToy() const {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return false;
    for (const auto& toy : _AllItems)
        if (toy && toy->ItemIsOwned(*profile)) return true;
    return false;
}

}  // namespace Nilo
