#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// The follow-us panel of the hub: one of the studio's social pages, its button opening the page,
// and 50 gold notes once the player comes back from it. Its slots are indexed by the kind's
// number (Facebook 0, Instagram 1, X 2, Discord 8).
class SocialInterstitial : public PopupAnimation {
public:
    static constexpr int SlotCount = 9;
    static constexpr const char* CompletedText = "Welcome to the club!";

    engine::Ref<engine::VerticalLayoutGroup> _Panel;
    engine::Ref<engine::Button> _Btn;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::RectTransform> _Coins;
    engine::Ref<engine::Text> _Completed;
    engine::Ref<UIAttractor> _GoldAttractor;
    engine::Ref<engine::Text> _Text, _Title, _ButtonText, _BigText;
    std::vector<engine::Ref<engine::GameObject>> _Hints;
    engine::Ref<engine::Button> _Close;

    std::array<engine::SpriteHandle, SlotCount> _IconSprs{};
    std::array<engine::Vec2, SlotCount> _IconPos{};
    std::array<std::string, SlotCount> _Texts, _TitleTexts, _ButtonTexts;
    std::array<float, SlotCount> _Spacing{};
    Enums::ShopInterstitials _Type = Enums::ShopInterstitials::None;

    void SetType(Enums::ShopInterstitials type) { _Type = type; }
    void Set(int slot, bool withCoins);
    void Reward(Enums::SocialLinkType type);
    void SetAnalytic(const std::string& type, const std::string& reward);

    // The panel under `parent`, hidden (the offer rotation shows it).
    static SocialInterstitial* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Nilo
