#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

class AdRewardButton;

// The rewarded-ad offer of the rotation. In reward mode a watched ad gives clovers and gold notes
// through the premium gift box; in support mode it only thanks the player. Made from the hub
// registry's template and destroyed when it closes.
class RVInterstitialPopup : public PopupAnimation {
public:
    engine::Ref<engine::Text> _Description, _Title;
    std::vector<engine::Ref<engine::Text>> _CurrencyAmounts;
    std::vector<engine::Ref<engine::GameObject>> _Nilos;
    std::vector<engine::SpriteHandle> _BGs;
    engine::Ref<engine::Image> _BG;
    engine::Ref<engine::Button> _NotNowBtn;
    engine::Ref<AdRewardButton> _RVButton;
    engine::Ref<engine::GameObject> _Thanks;
    std::vector<std::string> _Descriptions;
    std::vector<engine::Ref<engine::GameObject>> _RewardedObjs;

    // The template, hidden, under `parent`.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reward();
};

}  // namespace Nilo
