#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "teashop/ContainerType.h"
#include "teashop/UpgradeData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// A container on the counter, drawn at its current level: greyed with a lock and its unlock day
// while it is locked, with an upgrade button before the day starts.
class ContainerSpriteUpdater : public engine::Component {
public:
    std::shared_ptr<const UpgradeData> upgradeData;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> unlockText;
    std::string lockedSprite;
    engine::Ref<engine::GameObject> lockObject;
    bool setNativeSize = false;
    bool hideIfLockedInGame = true;
    engine::Ref<engine::Image> containerImage;

    void AttemptUpgrade();
    void UpdateSpriteBasedOnUpgrade(ContainerType type);
    void HideUpgradeButton();
    void UpdateUpgradeButtonStatus();
    bool IsLocked() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLevel();
    // The box's picture and the food it holds, greyed while locked; its lock keeps its colours.
    void SetGreyed(bool greyed);
    engine::Subscription upgraded_, inGame_;
    bool wired_ = false;
};

}  // namespace Nilo
