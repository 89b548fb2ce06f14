#include "hub/MapScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "ui/GenericPopup.h"
#include "ui/PopupManager.h"
#include "ui/UiBuild.h"

namespace Nilo {

void MapScene::Build(engine::Scene) {
    auto* map = UiBuild::RootCanvas("MapCanvas", 0);
    UiBuild::Picture(map->gameObject(), "Map", "map/background", {}, UiBuild::kReferenceResolution);

    PopupManager* popups = PopupManager::Build();
    GenericPopup::Build(popups->_PopupParent.get());
}

}  // namespace Nilo
