/*
 * Shows one social page as a hub popup, opens that page on a press and pays the follow reward when
 * the link's callback arrives. The page is chosen by `_Type`, which must be set before the panel
 * is enabled, because OnEnable looks it up in the page table and fills the panel from that page's
 * slot. Build fills the per-slot arrays from the same table, so table, arrays and slot numbers
 * have to agree. While the panel is enabled the map camera status is switched off, and OnDisable
 * switches it back on.
 */
#include "services/SocialInterstitial.h"

#include "app/LocalizationExtensions.h"
#include "hub/map/MapController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/Analytics.h"
#include "services/ExternalLinks.h"
#include "services/FollowReward.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr int kFlyInParticles = 10;
constexpr float kFlyInSize = 80;
constexpr int kFlyInLayer = 5100;

// Ties a popup kind to its link, its analytics name, its art and its index into the per-slot
// arrays.
struct Page {
    Enums::ShopInterstitials kind;
    Enums::SocialLinkType link;
    const char* analytic;
    const char* icon;
    const char* name;  // the middle of its text keys
    int slot;
};

// Slots 3 to 7 have no page here, so Build leaves their array entries at the defaults. A slot must
// stay below SlotCount, since Build indexes the arrays with it unchecked.
constexpr Page kPages[] = {
    {Enums::ShopInterstitials::Facebook, Enums::SocialLinkType::Facebook, "facebook", "ui/social_facebook",
     "facebook", 0},
    {Enums::ShopInterstitials::Instagram, Enums::SocialLinkType::Instagram, "instagram",
     "ui/social_instagram", "instagram", 1},
    {Enums::ShopInterstitials::X, Enums::SocialLinkType::X, "x", "ui/social_x", "x", 2},
    {Enums::ShopInterstitials::Discord, Enums::SocialLinkType::Discord, "discord", "ui/social_discord",
     "discord", 8},
};

// Null for a kind without a page, such as None; OnEnable then fills nothing in.
const Page* PageOf(Enums::ShopInterstitials kind) {
    for (const auto& page : kPages)
        if (page.kind == kind) return &page;
    return nullptr;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For components the whole game object is switched, not just the component, so its children go
// with it.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void SetKey(const Ref<Text>& text, const std::string& key) {
    if (text) text->SetText(LocalizationExtensions::GetLocalizedText(key));
}

}  // namespace

void SocialInterstitial::Awake() {
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

// Starts from a bare panel, with counter and hints hidden, and brings the counter back only when
// the kind has a page. A panel enabled with no page keeps its earlier texts and button and logs no
// event.
void SocialInterstitial::OnEnable() {
    MapController::CameraStatusOverMap(false);
    SetShown(_GoldAttractor, false);
    for (const auto& hint : _Hints) SetShown(hint, false);
    if (const Page* page = PageOf(_Type)) {
        SetShown(_GoldAttractor, true);
        // The counter shows the balance before any reward, so the fly-in has a correct number to
        // start from.
        if (_GoldAttractor && _GoldAttractor->_CoinText)
            WordConnect::CoinController1::SetCoinsText(
                EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES), *_GoldAttractor->_CoinText);
        Set(page->slot, true);
        SetAnalytic(page->analytic, "currency");
    }
    // The base class runs last, once the contents are in place.
    PopupAnimation::OnEnable();
}

void SocialInterstitial::OnDisable() {
    MapController::CameraStatusOverMap(true);
}

// Fills the panel for one slot and resets what Reward changed: the done text is hidden and the
// button shown again. An index outside 0 to 8 is logged and changes nothing.
void SocialInterstitial::Set(int slot, bool withCoins) {
    if (slot < 0 || slot >= SlotCount) {
        Log::Error("SocialInterstitial: no slot " + std::to_string(slot));
        return;
    }
    SetShown(_Icon, true);
    SetShown(_Completed, false);
    SetShown(_Btn, true);
    // Set runs again on each enable with a page. Without this the listeners would pile up, and a
    // third showing would open the link three times on one press.
    if (_Btn) _Btn->onClick.RemoveAllListeners();
    if (_Panel) _Panel->SetSpacing(_Spacing[slot]);
    // The link comes from the slot, not from `_Type`, so it matches the texts and icon set below.
    // A slot with no page leaves the button without a listener.
    const Page* page = nullptr;
    for (const auto& candidate : kPages)
        if (candidate.slot == slot) page = &candidate;
    if (_Btn && page)
        _Btn->onClick.AddListener(*this, [this, link = page->link] {
            if (auto music = MusicController::Instance())
                music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
            if (auto links = ExternalLinks::Instance())
                links->OpenSocialLink(
                    link, [this, link] { Reward(link); }, this);
        });
    SetShown(_BigText, false);
    SetKey(_ButtonText, _ButtonTexts[slot]);
    SetKey(_Title, _TitleTexts[slot]);
    SetKey(_Text, _Texts[slot]);
    if (_Icon) {
        _Icon->SetSprite(_IconSprs[slot]);
        // Takes its size from the sprite just set, so it has to follow SetSprite.
        _Icon->SetNativeSize();
        RectTransform::Of(_Icon->gameObject())->SetAnchoredPosition(_IconPos[slot]);
    }
    if (_Coins) _Coins->gameObject()->SetActive(withCoins);
}

void SocialInterstitial::Reward(Enums::SocialLinkType type) {
    // An empty result means nothing was paid, and the panel stays as it is with its button.
    auto paid = FollowReward::Pay(type);
    if (!paid) return;
    SetShown(_Btn, false);
    // The done text takes the button's place in the column until Set runs again.
    if (_Completed) {
        _Completed->SetText(CompletedText);
        _Completed->gameObject()->SetActive(true);
    }
    // The notes fly from the reward row to the counter, which goes from the old balance to the
    // new. The payment does not depend on it.
    if (auto flyIn = WordConnect::CoinController1::Instance())
        flyIn->ShowAnimation(_Coins.get(), _GoldAttractor.get(), paid->before, paid->after, kFlyInParticles,
                             kFlyInSize, kFlyInLayer);
}

void SocialInterstitial::SetAnalytic(const std::string& type, const std::string& reward) {
    JsonValue properties = JsonValue::object();
    properties["type"] = type;
    properties["reward"] = reward;
    Services::Analytics::Analytics::LogEventWithParams("screen_interstitial", std::move(properties));
}

// Builds the objects first and then binds them by path, so renaming an object here means changing
// its path below as well.
SocialInterstitial* SocialInterstitial::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "SocialInterstitial", {1000, 700});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 64, {0, 237}, {820, 100});
    Picture(frame, "Icon", "ui/social_facebook", {-280, 10}, {200, 200});
    // The player's gold notes, where the reward flies to.
    GameObject* counter = Rect(frame, "GoldCounter", {-280, -190}, {300, 90})->gameObject();
    Image* counterIcon = Picture(counter, "Icon", "icons/gold_note", {-90, 0}, {80, 80});
    Text* balance = Label(counter, "Amount", "0", 52, {50, 0}, {200, 80});
    // The attractor marks where the flying notes land: it aims at the counter's icon, uses the
    // same sprite and holds the text that OnEnable fills with the balance.
    auto* attractor = counter->AddComponent<UIAttractor>();
    attractor->_Target = RectTransform::Of(counterIcon->gameObject());
    attractor->_CurrencySpr = counterIcon->sprite();
    attractor->_CoinText = balance;

    auto* column = Rect(frame, "Panel", {140, -40}, {560, 440});
    auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    // The column only stacks its children; with control and expansion off, each keeps the size
    // given here.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    Text* text = Label(column->gameObject(), "Text", "", 40, {}, {560, 150});
    text->SetWrapping(true);
    GameObject* coins = Rect(column->gameObject(), "Coins", {}, {300, 90})->gameObject();
    Picture(coins, "Icon", "icons/gold_note", {-60, 0}, {80, 80});
    Label(coins, "Amount", "+" + std::to_string(FollowReward::GoldNotes), 56, {50, 0}, {160, 80});
    PushButton(column->gameObject(), "Button", "ui/button_green", {}, {420, 130}, " ");
    Label(column->gameObject(), "Completed", "", 48, {}, {560, 100})->gameObject()->SetActive(false);
    Label(frame, "BigText", "", 56, {140, -40}, {560, 300})->gameObject()->SetActive(false);
    // The fifth letter tells the two apart: name[4] is 'L' in "HintLeft", placed at -420, and 'R'
    // in "HintRight", placed at 420.
    for (const char* name : {"HintLeft", "HintRight"})
        Picture(frame, name, "ui/sparkles", {name[4] == 'L' ? -420.f : 420.f, 200}, {90, 90})
            ->gameObject()
            ->SetActive(false);
    PushButton(frame, "Close", "ui/button_close", {450, 300}, {110, 110});

    auto* panel = root->AddComponent<SocialInterstitial>();
    panel->_ObjToDeactivate = root;
    panel->_Banner = Bind<RectTransform>(*root, "Frame");
    panel->_Panel = Bind<VerticalLayoutGroup>(*root, "Frame/Panel");
    panel->_Btn = Bind<Button>(*root, "Frame/Panel/Button");
    panel->_ButtonText = Bind<Text>(*root, "Frame/Panel/Button/Text");
    panel->_Icon = Bind<Image>(*root, "Frame/Icon");
    panel->_Coins = Bind<RectTransform>(*root, "Frame/Panel/Coins");
    panel->_Completed = Bind<Text>(*root, "Frame/Panel/Completed");
    panel->_GoldAttractor = Bind<UIAttractor>(*root, "Frame/GoldCounter");
    panel->_Text = Bind<Text>(*root, "Frame/Panel/Text");
    panel->_Title = Bind<Text>(*root, "Frame/Title");
    panel->_BigText = Bind<Text>(*root, "Frame/BigText");
    panel->_Hints = {root->Find("Frame/HintLeft"), root->Find("Frame/HintRight")};
    panel->_Close = Bind<Button>(*root, "Frame/Close");
    // Fills only the slots that have a page. The name goes into the middle of the keys: "discord"
    // sets social_discord_text, social_discord_title and social_discord_button in slot 8.
    for (const auto& page : kPages) {
        const int slot = page.slot;
        panel->_IconSprs[slot] = Sprite::Load(page.icon);
        panel->_IconPos[slot] = {-280, 10};
        panel->_Spacing[slot] = 16;
        const std::string name = page.name;
        panel->_Texts[slot] = "social_" + name + "_text";
        panel->_TitleTexts[slot] = "social_" + name + "_title";
        panel->_ButtonTexts[slot] = "social_" + name + "_button";
    }
    root->SetActive(false);
    return panel;
}

}  // namespace Nilo
