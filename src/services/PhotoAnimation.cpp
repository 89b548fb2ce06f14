/*
 * Runs the hub's photo flow, from camera mode to the shared picture and its reward. OpenCamera
 * shows only the shutter and back buttons; the shutter asks ScreenshotManager for a photo and then
 * calls Open, which shows the panel while ShowPhoto waits for the picture. The share button starts
 * Share, which awaits the share sheet and passes its outcome to ShareResult. The profile's claimed
 * flag ties these steps together: Open reads it to show the reward badge, and ShareResult sets it
 * so the reward is paid once.
 */
#include "services/PhotoAnimation.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/RemoteConfigValues.h"
#include "services/ScreenshotManager.h"
#include "ui/ButtonClickSound.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using engine::services::ServiceDoors;
using ::Services::Analytics::Analytics;

void PhotoAnimation::Awake() {
    if (_Share) _Share->onClick.AddListener(*this, [this] { SharePhoto(); });
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
    // Back leaves camera mode without a photo. QuickClose restores the main UI but leaves the root
    // active, so the root is hidden here.
    if (_Back)
        _Back->onClick.AddListener(*this, [this] {
            QuickClose();
            gameObject()->SetActive(false);
        });
    if (_Shutter)
        _Shutter->onClick.AddListener(*this, [this] {
            // The camera controls go off before the shot is requested, so they are not on screen
            // when the frame is captured.
            if (_Take) _Take->SetActive(false);
            if (auto camera = ScreenshotManager::inst) camera->TakeScreenshot();
            // The photo is taken at the end of this frame, before the popup comes over the map.
            Ref<PhotoAnimation> self(this);
            // The call is not bound to the popup's lifetime, so it holds a Ref and tests it in
            // case the popup is gone when it runs.
            DOVirtual::DelayedCall(0, [self] {
                if (self) self->Open();
            });
        });
}

void PhotoAnimation::OpenCamera() {
    // The panel goes off before the root comes on, so a photo popup left from an earlier use does
    // not appear over the camera view.
    if (_Panel) _Panel->SetActive(false);
    gameObject()->SetActive(true);
    if (_Take) _Take->SetActive(true);
    if (auto registry = ReferenceHolder::Instance()) registry->CloseMainUI(false);
}

void PhotoAnimation::QuickClose() {
    if (_Take) _Take->SetActive(false);
    if (auto registry = ReferenceHolder::Instance()) registry->OpenMainUI();
}

void PhotoAnimation::Open() {
    // OpenCamera left the panel hidden, so it comes back before the base class opens the popup.
    if (_Panel) _Panel->SetActive(true);
    PopupAnimation::Open();
    if (_Currency) _Currency->SetActive(true);
    // A missing profile counts as unclaimed, so the badge and its amount are shown.
    const bool claimed = App::m_PlayerProfile && App::m_PlayerProfile->_PhotoShareRewardClaimed;
    if (_RewardObj) _RewardObj->SetActive(!claimed);
    if (!claimed && _RewardAmount)
        _RewardAmount->SetText(std::to_string(RemoteConfigValues.RewardShareAmount));
    // Undoes the CloseMainUI of OpenCamera; the back button does the same through QuickClose.
    if (auto registry = ReferenceHolder::Instance()) registry->OpenMainUI();
    StartRoutine(ShowPhoto());
}

// Polls once a frame until a screenshot exists, the camera reports failure or the camera is gone.
// The camera is fetched anew on each pass because the wait spans frames.
Routine PhotoAnimation::ShowPhoto() {
    co_await EndOfFrame();
    while (true) {
        auto camera = ScreenshotManager::inst;
        if (!camera || camera->failed()) co_return;  // no photo comes; the popup stays usable
        if (camera->_LastScreenshot) {
            if (_Screenshot) _Screenshot->SetSprite(camera->_LastScreenshot);
            co_return;
        }
        co_await NextFrame();
    }
}

// The camera controls sit outside the panel, so they are switched off separately.
void PhotoAnimation::Close() {
    if (_Take) _Take->SetActive(false);
    PopupAnimation::Close();
}

void PhotoAnimation::SharePhoto() {
    StartRoutine(Share());
}

// Needs a photo written during this run. A failure of the share sheet is logged and ends the
// routine, so ShareResult, and with it the reward, is reached only after the sheet returns an
// outcome.
Routine PhotoAnimation::Share() {
    auto camera = ScreenshotManager::inst;
    if (!camera || camera->writtenThisRun().empty()) {
        Log::Warning("Photo: no photo was taken in this run; nothing to share");
        co_return;
    }
    services::ShareContent content{camera->writtenThisRun(), ShareText, Config::Constants::sharingURL};
    services::ShareOutcome outcome;
    try {
        outcome = co_await ServiceDoors::share().Share(std::move(content));
    } catch (const std::exception& e) {
        Log::Error(std::string("Photo: the share sheet failed: ") + e.what());
        co_return;
    }
    ShareResult(outcome);
}

void PhotoAnimation::ShareResult(const services::ShareOutcome& outcome) {
    // Any outcome other than Shared pays nothing and leaves the reward open for a later try.
    if (outcome.result != services::ShareResult::Shared) return;
    auto profile = App::m_PlayerProfile;
    if (!profile) return;
    if (profile->_PhotoShareRewardClaimed) {
        Analytics::LogEvent("share_photo_no_reward");
        return;
    }
    // The flag is set before anything is paid, so a later share takes the no-reward branch above.
    profile->_PhotoShareRewardClaimed = true;
    Analytics::LogEvent("share_photo_reward");
    SetRewardClaimed();
    const int amount = RemoteConfigValues.RewardShareAmount;
    // The balance is read on both sides of the payment to give the animation its start and end
    // values. With 120 notes and a reward of 50 it gets 120 and 170, and the min passes 10; a
    // reward of 4 would pass 4.
    const int before = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::GOLD_NOTES, amount, false);
    const int after = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    if (auto coins = WordConnect::CoinController1::Instance())
        coins->ShowAnimation(_FromRect.get(), _Attractor.get(), before, after, std::min(amount, 10), 80,
                             5100);
    auto songs = SongsManager::Instance();
    auto song = songs ? songs->GetSongByShareUsPurchaseType() : nullptr;
    // The gold notes are already paid at this point; without a share song only the song part is
    // dropped.
    if (!song) {
        Log::Error("Photo: the catalogue has no share song; the share gives no song");
        return;
    }
    // Only the id is captured. The manager, the song and the registry are looked up again after
    // 1.75 seconds, as the scene may have changed by then; if one is missing, no song is shown.
    DOVirtual::DelayedCall(1.75f, [id = song->Id] {
        auto songs = SongsManager::Instance();
        auto found = songs ? songs->GetSongById(id) : nullptr;
        auto registry = ReferenceHolder::Instance();
        if (!found || !registry) return;
        registry->ShowNewSong(*found, false, true);
        MapController::CheckButtonStatus.Raise();
    });
}

// Changes the text only. The badge stays visible until the next Open reads the claimed flag.
void PhotoAnimation::SetRewardClaimed() {
    if (_RewardText)
        _RewardText->SetText(LocalizationExtensions::GetLocalizedText("generic_reward_received"));
}

GameObject* PhotoAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    BuildScope scope;
    GameObject* root = Fill(parent, "PhotoPopup")->gameObject();
    // The root is off before the popup component is added, so the fields set at the end are in
    // place when Awake connects the buttons.
    root->SetActive(false);
    // The camera mode: only the shutter and the way back over the map.
    GameObject* take = Fill(root, "Take")->gameObject();
    PushButton(take, "Shutter", "ui/button_camera", {0, -400}, {170, 170})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    PushButton(take, "Back", "ui/button_close", {840, 440}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();

    // Camera controls and photo panel are siblings under the root, which lets one be shown without
    // the other.
    GameObject* panel = Fill(root, "Panel")->gameObject();
    Image* fade = Cover(panel, "Fade", Color{0.18f, 0.125f, 0.25f, 0});
    // The fade starts fully transparent but catches clicks, so they do not reach what lies behind
    // the popup.
    fade->SetRaycastTarget(true);
    GameObject* frame = Picture(panel, "Frame", "ui/popup_frame", {0, 0}, {1100, 860})->gameObject();
    Localize(Label(frame, "Title", "", 72, {0, 317}, {900, 110}), "photo_title");
    // The photo area is 16:9 (720 by 405) and starts without a picture; ShowPhoto fills it in.
    Image* photo = Picture(frame, "Photo", "", {70, 30}, {720, 405});
    photo->SetRaycastTarget(false);
    PushButton(frame, "Close", "ui/button_close", {490, 370}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    PushButton(frame, "Share", "ui/button_green", {0, -300}, {420, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(frame->Find("Share/Text")->GetComponent<Text>(), "photo_share");
    GameObject* badge = Rect(frame, "Reward", {330, -300}, {260, 110})->gameObject();
    Image* icon = Picture(badge, "Icon", "icons/gold_note", {-80, 0}, {90, 90});
    Text* amount = Label(badge, "Amount", "", 52, {40, 0}, {150, 90});
    Text* rewardText = Label(frame, "RewardText", "", 36, {-330, -300}, {280, 110});
    rewardText->SetWrapping(true);
    Localize(rewardText, "photo_share_reward");
    // The gold notes fly to a counter of the popup's own, over the dimmed HUD.
    GameObject* counter = Rect(frame, "GoldCounter", {-420, 190}, {220, 90})->gameObject();
    Image* counterIcon = Picture(counter, "Icon", "icons/gold_note", {-80, 0}, {80, 80});
    Text* counterAmount = Label(counter, "Amount", "", 44, {40, 0}, {160, 80});
    // This is the balance at build time; the attractor holds the same label as its coin text.
    counterAmount->SetText(
        EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES)));
    auto* attractor = counter->AddComponent<UIAttractor>();
    attractor->_Target = RectTransform::Of(counterIcon->gameObject());
    attractor->_CurrencySpr = counterIcon->sprite();
    attractor->_CoinText = counterAmount;

    auto* popup = root->AddComponent<PhotoAnimation>();
    popup->_ObjToDeactivate = root;
    popup->_Fade = fade;
    popup->_Banner = RectTransform::Of(frame);
    popup->y = 0;
    popup->_Screenshot = photo;
    popup->_Currency = icon->gameObject();
    popup->_Panel = panel;
    popup->_Take = take;
    popup->_Attractor = attractor;
    popup->_RewardObj = badge;
    popup->_RewardText = rewardText;
    popup->_RewardAmount = amount;
    // The flying notes start from the badge's icon, the same object that _Currency shows, and head
    // for the counter's icon.
    popup->_FromRect = RectTransform::Of(icon->gameObject());
    popup->_Share = Bind<Button>(*frame, "Share");
    popup->_Close = Bind<Button>(*frame, "Close");
    popup->_Shutter = Bind<Button>(*take, "Shutter");
    popup->_Back = Bind<Button>(*take, "Back");
    return root;
}

}  // namespace Nilo
