#pragma once

#include <deque>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "teashop/CustomerData.h"
#include "teashop/UpgradeData.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// Before the day starts: one popup per piece of equipment or customer new today, each shown once
// on this device ("Next" until the last, then "Okay"). The game stands still while it shows.
class ItemUnlocked : public engine::Component {
public:
    using Entry = std::variant<std::shared_ptr<const UpgradeData>, std::shared_ptr<const CustomerData>>;

    engine::Ref<engine::RectTransform> _Icon;
    engine::Ref<engine::Text> _Title, _Description, _ItemTitle, _ButtonText;
    engine::Ref<engine::Button> _Button;
    engine::Prefab _CustomerObj;
    std::deque<Entry> upgradeDataQueue;
    engine::TweenHandle punch;

    void EnqueueUpgrades(const std::vector<Entry>& entries);
    void ShouldShow();
    void DisplayNextUpgrade();
    void UpdateUIWithUpgradeData(const Entry& entry);

    static ItemUnlocked* Build(engine::GameObject* parent);
    // The popup of the day screen `member` belongs to. The next day's screen is made while the
    // last one is still being destroyed, so a search from the canvas could find the old one.
    static ItemUnlocked* OfScreen(engine::GameObject& member);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool wired_ = false;
};

}  // namespace Nilo
