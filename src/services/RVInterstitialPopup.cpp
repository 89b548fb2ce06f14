/*
 * Offers a rewarded ad in a popup with two modes, chosen by remote config: one pays clovers and
 * gold notes, the other only says thanks. Build creates the widgets and the lists of poses,
 * backdrops and description keys; Awake picks one of each at random and sets the texts for the
 * mode. The watch button runs the ad through AdRewardButton, and a paid ad comes back to Reward.
 * The map camera is switched off in Awake and on again in OnDestroy, so the popup has to be
 * destroyed, not just hidden, to give the camera back.
 */
#include "services/RVInterstitialPopup.h"

#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Random.h"
#include "player/Structs.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/RemoteConfigValues.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kGiftboxBackdrop = 0.8f;

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

// An index in [0, count), or none for an empty list (logged).
std::optional<int> RandomIndex(std::size_t count, const char* what) {
    // The empty case ends here because there is no valid index to return; callers then leave that
    // part of the popup as it was built.
    if (count == 0) {
        Log::Warning(std::string("RVInterstitialPopup: no ") + what + " to choose from");
        return std::nullopt;
    }
    // The upper bound is excluded: two poses give 0 or 1, and both are valid indexes.
    return Random::Range(0, static_cast<int>(count));
}

}  // namespace

void RVInterstitialPopup::Awake() {
    MapController::CameraStatusOverMap(false);
    Services::Analytics::Analytics::LogEventWithParams("screen_interstitial", {{"type", "rv_ad_request"}});

    // All poses go off first, so exactly the chosen one stands in the frame.
    for (const auto& nilo : _Nilos)
        if (nilo) nilo->SetActive(false);
    if (auto pose = RandomIndex(_Nilos.size(), "pose"); pose && _Nilos[*pose]) _Nilos[*pose]->SetActive(true);
    if (auto bg = RandomIndex(_BGs.size(), "background"); bg && _BG) _BG->SetSprite(_BGs[*bg]);
    if (auto text = RandomIndex(_Descriptions.size(), "description"); text && _Description)
        _Description->SetText(Localized(_Descriptions[*text]));

    // One reading of the setting drives the reward objects, the title and the amounts, so they
    // agree with each other when the popup appears.
    const bool rewarded = RemoteConfigValues.rv_inter_is_reward;
    for (const auto& object : _RewardedObjs)
        if (object) object->SetActive(rewarded);
    if (_Title) _Title->SetText(Localized(rewarded ? "want_free_currency" : "can_you_support_nilo"));
    if (rewarded)
        for (const auto& amount : _CurrencyAmounts)
            if (amount) amount->SetText("x" + std::to_string(RemoteConfigValues.rv_inter_reward_amount));
    if (_Thanks) _Thanks->SetActive(false);

    if (_NotNowBtn) _NotNowBtn->onClick.AddListener(*this, [this] { Close(); });
    // The click listener belongs to the plain Button on the same object as the AdRewardButton.
    // Without that Button, the ad cannot be started from here.
    if (_RVButton)
        if (auto* button = _RVButton->GetComponent<Button>())
            button->onClick.AddListener(*this, [this] {
                // Tested again because the click comes long after the listener was added.
                if (!_RVButton) return;
                _RVButton->HandleRewardAd(
                    Config::Placements::REWARDED_INTERSTITIAL_POPUP, [this](const auto&) { Reward(); },
                    [](const auto&) {});
            });
}

// Counterpart of the call in Awake. It runs however the popup is destroyed, not only through its
// own buttons.
void RVInterstitialPopup::OnDestroy() {
    MapController::CameraStatusOverMap(true);
}

void RVInterstitialPopup::Reward() {
    // Read when the reward comes: the remote settings may have changed the mode meanwhile.
    if (!RemoteConfigValues.rv_inter_is_reward) {
        // In thanks mode the popup stays open with the message showing, and the player leaves with
        // the not-now button.
        if (_Thanks) _Thanks->SetActive(true);
        return;
    }
    const int amount = RemoteConfigValues.rv_inter_reward_amount;
    Structs::Prize prize;
    prize.title = Localized("thanks_for_supporting_nilo");
    prize.description = Localized("support_to_nilo_desc");
    // The two lists are matched by position: an amount of 5 gives 5 clovers and 5 gold notes.
    prize.type = {Enums::Currency::CLOVER, Enums::Currency::GOLD_NOTES};
    prize.quantity = {amount, amount};
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGiftbox(Enums::Giftboxes::Premium, prize, kGiftboxBackdrop);
    // In reward mode the popup closes right after the giftbox is asked to open.
    Close();
}

GameObject* RVInterstitialPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "RVInterstitialPopup", {1100, 760});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 64, {0, 265}, {900, 100});
    Picture(frame, "Background", "ui/offer_backdrop_music", {120, 20}, {760, 360});
    GameObject* poses = Rect(frame, "Nilos", {-360, -40}, {300, 560})->gameObject();
    Picture(poses, "Waving", "characters/nilo/nilo", {0, 0}, {240, 450});
    // The second pose is the same picture mirrored by a negative x scale, so it needs no art of
    // its own.
    Picture(poses, "Turned", "characters/nilo/nilo", {0, 0}, {240, 450})->gameObject()->transform.localScale =
        Vec3{-1, 1, 1};
    Text* description = Label(frame, "Description", "", 40, {120, 110}, {700, 150});
    description->SetWrapping(true);
    GameObject* rewards = Rect(frame, "Rewards", {120, -50}, {600, 120})->gameObject();
    Picture(rewards, "CloverIcon", "icons/clover", {-210, 0}, {100, 100});
    Label(rewards, "CloverAmount", "", 52, {-90, 0}, {140, 90});
    Picture(rewards, "GoldIcon", "icons/gold_note", {60, 0}, {100, 100});
    Label(rewards, "GoldAmount", "", 52, {180, 0}, {140, 90});
    // Thanks sits at the same position as the reward row; each belongs to a different mode, and
    // Awake starts with Thanks hidden.
    Label(frame, "Thanks", "", 52, {120, -50}, {700, 120});
    Localize(frame->Find("Thanks")->GetComponent<Text>(), "thanks_for_supporting_nilo");
    PushButton(frame, "Watch", "ui/button_green", {260, -250}, {420, 130}, " ")
        ->gameObject()
        ->AddComponent<AdRewardButton>();
    Localize(frame->Find("Watch/Text")->GetComponent<Text>(), "rv_inter_watch");
    PushButton(frame, "NotNow", "ui/button_round", {-90, -250}, {260, 110}, " ");
    Localize(frame->Find("NotNow/Text")->GetComponent<Text>(), "rv_inter_not_now");

    auto* popup = root->AddComponent<RVInterstitialPopup>();
    popup->_ObjToDeactivate = root;
    // Closing must destroy the popup, since OnDestroy is what turns the map camera back on.
    popup->_Destroy = true;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Title = Bind<Text>(*root, "Frame/Title");
    popup->_Description = Bind<Text>(*root, "Frame/Description");
    // These fields are bound by path, so a child renamed above needs the same change here.
    popup->_CurrencyAmounts = {Bind<Text>(*root, "Frame/Rewards/CloverAmount"),
                               Bind<Text>(*root, "Frame/Rewards/GoldAmount")};
    popup->_Nilos = {frame->Find("Nilos/Waving"), frame->Find("Nilos/Turned")};
    popup->_BGs = {Sprite::Load("ui/offer_backdrop_music"), Sprite::Load("ui/offer_backdrop_hearts")};
    popup->_BG = Bind<Image>(*root, "Frame/Background");
    popup->_NotNowBtn = Bind<Button>(*root, "Frame/NotNow");
    popup->_RVButton = Bind<AdRewardButton>(*root, "Frame/Watch");
    popup->_Thanks = frame->Find("Thanks");
    // These are localization keys, not texts; Awake translates the one it picks. A new description
    // needs only a key added here and its entry in the localization data.
    popup->_Descriptions = {"rv_inter_desc_music", "rv_inter_desc_garden", "rv_inter_desc_friends"};
    popup->_RewardedObjs = {frame->Find("Rewards")};
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
