/*
 * Wires the closet's tap and, when the closet is enabled, sets its badge and decides whether it
 * joins the controller's line of places to present. It stops joining once _GoldNoteTut is set,
 * which MapController does as a closet presentation ends.
 */
#include "hub/map/MapCloset.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "wardrobe/OutfitsManager.h"

namespace Nilo {

void MapCloset::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [this] {
        TapFeedback("closet");
        if (_Badge) _Badge->SetActive(false);
        auto registry = ReferenceHolder::Instance();
        if (!registry || !registry->_Closet) {
            ComingSoon("map_closet", "closet_coming_soon");
            return;
        }
        registry->OpenCloset();
    });
}

bool MapCloset::PresentationSeen() const {
    const auto& profile = App::m_PlayerProfile;
    return profile && profile->_GoldNoteTut;
}

void MapCloset::OnEnable() {
    const auto& local = App::m_PlayerLocalProfile;
    if (_Badge) _Badge->SetActive(local && local->_ClosetVersion != 1);
    if (!App::m_PlayerProfile || PresentationSeen()) return;
    // Stays 0 without a manager or an outfit left to buy, and a balance of 0 then qualifies. With
    // the cheapest outfit at 50, a balance of 50 queues the closet and 49 does not.
    int price = 0;
    if (auto outfits = OutfitsManager::Instance())
        if (auto cheapest = outfits->FindCheapestOutfitNotOwned()) price = OutfitsManager::PriceOf(*cheapest);
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) >= price)
        if (auto map = MapController::Instance()) map->AddNewlyUnlocked(_Location);
}

}  // namespace Nilo
