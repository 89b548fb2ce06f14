/*
 * Builds the shop's row of social follow panels, shows those still unpaid and hands out the follow
 * reward. A table of pointers to members ties each network to its panel, done text, button and
 * gold icon, and the methods loop over it. A press goes through ExternalLinks, whose callback
 * leads to Reward; that pays through FollowReward and swaps the button for the done text. Refresh
 * undoes the swap and hides paid panels.
 */
#include "services/ShopSocials.h"

#include <string>

#include "app/App.h"
#include "app/EngineExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/ExternalLinks.h"
#include "services/FollowReward.h"
#include "services/SocialInterstitial.h"
#include "ui/ButtonClickSound.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr int kFlyInParticles = 10;
constexpr float kFlyInSize = 80;
constexpr int kFlyInLayer = 5100;
constexpr Vec2 kPanelSize{300, 600};

// The flag lives in the player profile. With no profile, or no flag for the type, the follow
// counts as unpaid and its panel shows.
bool Followed(Enums::SocialLinkType type) {
    const auto& profile = App::m_PlayerProfile;
    const bool* flag = profile ? FollowReward::Flag(*profile, type) : nullptr;
    return flag && *flag;
}

}  // namespace

// The table is static while the refs belong to an instance, so it holds pointers to members:
// `this->*network.panel` picks the ref of this object. A new network needs an entry here, a larger
// array size and a matching look in Build.
const ShopSocials::Network ShopSocials::kNetworks[4] = {
    {Enums::SocialLinkType::Facebook, &ShopSocials::_FBPanel, &ShopSocials::_FBComplete, &ShopSocials::_FBBtn,
     &ShopSocials::_FBGoldIcon},
    {Enums::SocialLinkType::Instagram, &ShopSocials::_InstaPanel, &ShopSocials::_InstaComplete,
     &ShopSocials::_InstaBtn, &ShopSocials::_InstaGoldIcon},
    {Enums::SocialLinkType::X, &ShopSocials::_xPanel, &ShopSocials::_xComplete, &ShopSocials::_xBtn,
     &ShopSocials::_xGoldIcon},
    {Enums::SocialLinkType::Discord, &ShopSocials::_DiscordPanel, &ShopSocials::_DiscordComplete,
     &ShopSocials::_DiscordButton, &ShopSocials::_DiscordGoldIcon},
};

void ShopSocials::Awake() {
    for (const Network& network : kNetworks) {
        const Ref<Button>& button = this->*network.button;
        if (!button) continue;
        // Reward runs from the callback given to OpenSocialLink, so the press itself pays nothing.
        // A button not bound by the time Awake runs gets no listener here.
        button->onClick.AddListener(*this, [this, type = network.type] {
            if (auto links = ExternalLinks::Instance())
                links->OpenSocialLink(
                    type, [this, type] { Reward(type); }, this);
        });
    }
}

void ShopSocials::Refresh() {
    bool any = false;
    for (const Network& network : kNetworks) {
        const bool open = !Followed(network.type);
        any = any || open;
        if (const auto& panel = this->*network.panel) panel->SetActive(open);
        // Reward leaves the done text up and the button hidden; both are put back here, even on
        // panels that stay hidden.
        if (const auto& complete = this->*network.complete) complete->SetActive(false);
        if (const auto& button = this->*network.button) button->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(any);
    // The rebuild comes after the panels are switched, so the row is laid out at once for those
    // still shown.
    if (_ParentGroup)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(_ParentGroup->gameObject()));
}

bool ShopSocials::AnySocialsLeft() const {
    for (const Network& network : kNetworks)
        if (!Followed(network.type)) return true;
    return false;
}

void ShopSocials::Reward(Enums::SocialLinkType type) {
    const Network* network = nullptr;
    for (const Network& candidate : kNetworks)
        if (candidate.type == type) network = &candidate;
    if (!network) return;
    // An empty result means nothing was paid: the button stays, and no event or animation follows.
    auto paid = FollowReward::Pay(type);
    if (!paid) return;
    if (const auto& button = this->*network->button) button->gameObject()->SetActive(false);
    if (const auto& complete = this->*network->complete) complete->SetActive(true);
    JsonValue properties = JsonValue::object();
    properties["type"] = EnumNames<Enums::SocialLinkType>::ToName(type);
    Services::Analytics::Analytics::LogEventWithParams("redeem_free_offers", std::move(properties));
    // The payment is already made here, so without a controller only the animation is missed.
    if (auto flyIn = WordConnect::CoinController1::Instance())
        flyIn->ShowAnimation((this->*network->goldIcon).get(), _GoldAttractor.get(), paid->before,
                             paid->after, kFlyInParticles, kFlyInSize, kFlyInLayer);
}

ShopSocials* ShopSocials::Build(GameObject* parent) {
    using namespace UiBuild;
    // Four panels of 300 and three gaps of 20 give 4 * 300 + 3 * 20 = 1260 across. The layout
    // element below asks for the same size, so another panel changes the sum in both places.
    GameObject* root = Rect(parent, "Socials", {}, {4 * kPanelSize.x + 3 * 20, kPanelSize.y})->gameObject();
    auto* element = root->AddComponent<LayoutElement>();
    element->SetPreferredWidth(4 * kPanelSize.x + 3 * 20);
    element->SetPreferredHeight(kPanelSize.y);
    auto* row = root->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    struct Look {
        const char* name;
        const char* icon;
        const char* keys;
    };
    // Each name must equal the network's enum name, because the binding loop below finds the
    // panels by it. The last field forms the text keys: "facebook" gives social_facebook_title and
    // social_facebook_button.
    constexpr Look kLooks[] = {{"Facebook", "ui/social_facebook", "facebook"},
                               {"Instagram", "ui/social_instagram", "instagram"},
                               {"X", "ui/social_x", "x"},
                               {"Discord", "ui/social_discord", "discord"}};
    for (const Look& look : kLooks) {
        GameObject* panel = Picture(root, look.name, "ui/shop_row", {}, kPanelSize)->gameObject();
        Picture(panel, "Icon", look.icon, {0, 170}, {170, 170});
        Text* title = Label(panel, "Title", "", 34, {0, 40}, {270, 90});
        ShrinkToFitLines(title);
        Localize(title, std::string("social_") + look.keys + "_title");
        GameObject* gold = Rect(panel, "Gold", {0, -70}, {200, 80})->gameObject();
        Picture(gold, "Icon", "icons/gold_note", {-50, 0}, {70, 70});
        Label(gold, "Amount", "+" + std::to_string(FollowReward::GoldNotes), 44, {40, 0}, {120, 70});
        Button* button = PushButton(panel, "Button", "ui/button_green", {0, -200}, {240, 100}, " ");
        button->gameObject()->AddComponent<ButtonClickSound>();
        Text* label = panel->Find("Button/Text")->GetComponent<Text>();
        Localize(label, std::string("social_") + look.keys + "_button");
        ShrinkToFit(label, 36);
        // Shares the button's position and starts hidden, as only one of the two shows at a time.
        Text* done = Label(panel, "Complete", SocialInterstitial::CompletedText, 32, {0, -200}, {280, 100});
        done->SetWrapping(true);
        done->gameObject()->SetActive(false);
    }
    auto* socials = root->AddComponent<ShopSocials>();
    socials->_ParentGroup = row;
    for (const Network& network : kNetworks) {
        const std::string name = EnumNames<Enums::SocialLinkType>::ToName(network.type);
        socials->*network.panel = root->Find(name);
        socials->*network.complete = root->Find(name + "/Complete");
        socials->*network.button = Bind<Button>(*root, name + "/Button");
        socials->*network.goldIcon = Bind<RectTransform>(*root, name + "/Gold/Icon");
    }
    return socials;
}

}  // namespace Nilo
