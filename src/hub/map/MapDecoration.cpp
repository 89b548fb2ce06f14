/*
 * Sends a tap on a map building to the decoration scene for its _Scene value, or to a coming-soon
 * notice when GameCards says that part is not in the build. Enabling the object refreshes the
 * badge separately.
 */
#include "hub/map/MapDecoration.h"

#include "app/App.h"
#include "app/UIController.h"
#include "hub/map/GameCards.h"
#include "platform/system/EnumNames.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void MapDecoration::Awake() {
    MapBuilding::Awake();
    AddTap(*gameObject(), [this] {
        const std::string world(engine::EnumNames<Enums::WorldScene>::ToName(_Scene));
        TapFeedback(world);
        if (!GameCards::IsInBuild(GameCards::kDecoration)) {
            ComingSoon("map_garden", "decoration_coming_soon");
            return;
        }
        if (auto controller = UIController::Instance()) controller->GotoDecorationScene(_Scene);
    });
}

void MapDecoration::OnEnable() {
    if (!_Badge || _Scene != Enums::WorldScene::Garden) return;
    const auto& profile = App::m_PlayerProfile;
    // Exactly 50 clovers is enough. Without a profile, or once _CloverTutorial is set, the badge
    // is hidden.
    _Badge->SetActive(profile && !profile->_CloverTutorial &&
                      EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= kBadgeClovers);
}

}  // namespace Nilo
