#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// The shop's follow rows: one panel per social page while its follow is unpaid. Its button opens
// the page; coming back to the game pays 50 gold notes once and shows the panel done until the
// shop is shown again.
class ShopSocials : public engine::Component {
public:
    engine::Ref<engine::GameObject> _FBPanel, _FBComplete;
    engine::Ref<engine::Button> _FBBtn;
    engine::Ref<engine::RectTransform> _FBGoldIcon;
    engine::Ref<engine::GameObject> _InstaPanel, _InstaComplete;
    engine::Ref<engine::Button> _InstaBtn;
    engine::Ref<engine::RectTransform> _InstaGoldIcon;
    engine::Ref<engine::GameObject> _xPanel, _xComplete;
    engine::Ref<engine::Button> _xBtn;
    engine::Ref<engine::RectTransform> _xGoldIcon;
    engine::Ref<engine::GameObject> _DiscordPanel, _DiscordComplete;
    engine::Ref<engine::Button> _DiscordButton;
    engine::Ref<engine::RectTransform> _DiscordGoldIcon;
    engine::Ref<UIAttractor> _GoldAttractor;
    engine::Ref<engine::HorizontalLayoutGroup> _ParentGroup;

    // Shows the panels of the unpaid follows, each with its button; hides the group when none is
    // left. The shop runs it each time it shows.
    void Refresh();
    void Reward(Enums::SocialLinkType type);
    bool AnySocialsLeft() const;

    // The follow rows under `parent` (a row of the gifts tab).
    static ShopSocials* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    struct Network {
        Enums::SocialLinkType type;
        engine::Ref<engine::GameObject> ShopSocials::*panel;
        engine::Ref<engine::GameObject> ShopSocials::*complete;
        engine::Ref<engine::Button> ShopSocials::*button;
        engine::Ref<engine::RectTransform> ShopSocials::*goldIcon;
    };
    static const Network kNetworks[4];
};

}  // namespace Nilo
