/*
 * Reports a tap, then activates the shop screen if ReferenceHolder has one.
 */
#include "hub/map/MapShop.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void MapShop::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [] {
        TapFeedback("shop");
        auto registry = ReferenceHolder::Instance();
        if (registry && registry->_IAPShop) registry->_IAPShop->SetActive(true);
    });
}

// The badge follows the profile's _OrdinaryBox.Available flag at the time of the call, and is
// hidden while no profile exists.
void MapShop::CheckBadgeStatus() {
    if (!_Badge) return;
    const auto& profile = App::m_PlayerProfile;
    _Badge->SetActive(profile && profile->_OrdinaryBox.Available);
}

}  // namespace Nilo
