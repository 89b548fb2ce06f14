#include "services/RateUs.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/UrlOpener.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/AndroidReviewManager.h"
#include "services/ExternalLinks.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using engine::services::ServiceDoors;

namespace {

constexpr Color kInk{0.29f, 0.21f, 0.28f};

std::shared_ptr<Song> ReviewSong() {
    auto songs = SongsManager::Instance();
    return songs ? songs->GetSongByReviewUsPurchaseType() : nullptr;
}

bool Owns(const std::string& id) {
    const auto& profile = App::m_PlayerProfile;
    return profile && std::ranges::find(profile->_SongsOwned, id) != profile->_SongsOwned.end();
}

void LogRating(int star) {
    Services::Analytics::Analytics::LogEventWithParams("rate_us_rating", {{"stars", star}});
}

}  // namespace

void RateUs::Awake() {
    if (_Send) _Send->onClick.AddListener(*this, [this] { SendFeedback(); });
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
    for (int i = 0; i < static_cast<int>(_Stars.size()); ++i)
        if (_Stars[i])
            if (auto* star = _Stars[i]->GetComponent<Button>())
                star->onClick.AddListener(*this, [this, i] { SetStar(i + 1); });
}

void RateUs::OnEnable() {
    if (auto device = App::m_PlayerLocalProfile) {
        device->rateUsShown = true;
        device->_RateUsShownTime = Clock::LocalNow();
    }
    SetStar(0);
    if (_RatePanel) _RatePanel->SetActive(true);
    if (_FeedbackPanel) _FeedbackPanel->SetActive(false);
    if (_FeedbackForm) _FeedbackForm->SetTextWithoutNotify("");
    auto song = ReviewSong();
    if (_Description)
        _Description->SetText(LocalizationExtensions::GetLocalizedText(
            song && Owns(song->Id) ? "rate_game_glad_to_hear_it" : "rate_game_free_song"));
    Log::Info("Requesting android review flow");
    if (auto* review = AndroidReviewManager::Find()) review->StartRoutine(review->RequestReview(nullptr));
    PopupAnimation::OnEnable();
}

void RateUs::SetStar(int star) {
    if (!btn) return;
    btn->SetInteractable(true);
    for (int i = 0; i < static_cast<int>(_Stars.size()); ++i)
        if (_Stars[i]) _Stars[i]->SetSprite(_StarSprs[i < star ? 1 : 0]);
    btn->onClick.RemoveAllListeners();
    if (star >= 4)
        btn->onClick.AddListener(*this, [this, star] { HighRating(star); });
    else if (star >= 1)
        btn->onClick.AddListener(*this, [this, star] { LowRating(star); });
}

void RateUs::SongReward(bool forceShow) {
    auto song = ReviewSong();
    if (!song) {
        Log::Error("RateUs: the catalogue has no review song; the rating gives no song");
        reward = nullptr;
        return;
    }
    // Runs after the prompt is gone: it holds the song's id, nothing of the prompt.
    reward = [id = song->Id, forceShow] {
        auto songs = SongsManager::Instance();
        auto found = songs ? songs->GetSongById(id) : nullptr;
        auto registry = ReferenceHolder::Instance();
        if (!found || !registry) {
            Log::Error("RateUs: the review song " + id + " could not be given");
            return;
        }
        registry->ShowNewSong(*found, forceShow, false);
        MapController::CheckButtonStatus.Raise();
    };
}

void RateUs::HighRating(int star) {
    SongReward(false);
    if (App::m_PlayerProfile) App::m_PlayerProfile->_HasRated = true;
    if (auto* links = FindObjectOfType<ExternalLinks>(true))
        links->OpenRate(std::move(reward));
    else
        Log::Error("RateUs: no outside-links manager; the store review was not opened");
    reward = nullptr;
    Done();
    LogRating(star);
}

void RateUs::LowRating(int star) {
    const auto& profile = App::m_PlayerProfile;
    SongReward(!(profile && profile->_HasRated));
    if (profile) profile->_HasRated = true;
    if (_RatePanel) _RatePanel->SetActive(false);
    if (_FeedbackPanel) _FeedbackPanel->SetActive(true);
    auto song = ReviewSong();
    if (song && profile && !Owns(song->Id)) profile->_SongsOwned.push_back(song->Id);
    LogRating(star);
}

std::string RateUs::FeedbackBody(const std::string& typed) {
    auto& device = ServiceDoors::device();
    return typed +
           "\n\n\n------------Do not edit------------\nPlayer ID: " + App::GetPlayerID().value_or("") +
           "\nDevice: " + device.model() + " : " + device.deviceType() +
           "\nSystem: " + device.operatingSystem() + " : " + device.operatingSystemFamily() +
           "\nApp version: " + std::string(Config::Constants::appVersion);
}

void RateUs::SendFeedback() {
    const std::string address = ExternalLinks::SupportAddress();
    if (address.empty())
        Log::Warning("RateUs: no support address is set (support_email); the feedback mail was not opened");
    else
        ServiceDoors::urlOpener().Open(ExtensionMethods::MailToLink(
            address, "Feedback", FeedbackBody(_FeedbackForm ? _FeedbackForm->text() : std::string())));
    CheckReward();
    Done();
}

void RateUs::CheckReward() {
    if (!App::m_PlayerProfile || !App::m_PlayerProfile->_HasRated) return;
    if (auto run = std::exchange(reward, nullptr)) run();
}

void RateUs::Done() {
    Destroy(gameObject());
}

GameObject* RateUs::Build(GameObject* parent) {
    using namespace UiBuild;
    BuildScope scope;
    GameObject* root = PopupPanel(parent, "RateUs", {1000, 700});
    GameObject* frame = root->Find("Frame");
    Localize(Label(frame, "Title", "", 72, {0, 240}, {900, 110}), "rate_us_title");
    PushButton(frame, "Close", "ui/button_close", {450, 300}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();

    GameObject* rate = Fill(frame, "Rate")->gameObject();
    Text* desc = Label(rate, "Desc", "", 44, {0, 110}, {760, 130});
    desc->SetWrapping(true);
    for (int i = 0; i < 5; ++i)
        PushButton(rate, "Star" + std::to_string(i + 1), "ui/star_empty", {-300.0f + 150.0f * i, -40},
                   {130, 130});
    PushButton(rate, "Submit", "ui/button_green", {0, -220}, {420, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(rate->Find("Submit/Text")->GetComponent<Text>(), "rate_us_submit");

    GameObject* feedback = Fill(frame, "Feedback")->gameObject();
    Text* ask = Label(feedback, "Ask", "", 44, {0, 130}, {860, 90});
    ask->SetWrapping(true);
    Localize(ask, "rate_us_feedback_ask");
    GameObject* box = Picture(feedback, "Box", "ui/text_box", {0, -20}, {760, 200})->gameObject();
    auto* field = box->AddComponent<InputField>();
    Text* typed = Label(box, "Text", "", 36, {}, {700, 170});
    typed->SetWrapping(true);
    typed->SetColor(kInk);
    typed->SetAlignment(TextAnchor::UpperLeft);
    field->SetTextComponent(typed);
    PushButton(feedback, "Send", "ui/button_green", {0, -220}, {420, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(feedback->Find("Send/Text")->GetComponent<Text>(), "rate_us_send");

    auto* popup = root->AddComponent<RateUs>();
    popup->_ObjToDeactivate = root;
    popup->_Destroy = true;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    for (int i = 0; i < 5; ++i) popup->_Stars[i] = Bind<Image>(*rate, "Star" + std::to_string(i + 1));
    popup->_StarSprs = {Sprite::Load("ui/star_empty"), Sprite::Load("ui/star_full")};
    popup->_RatePanel = rate;
    popup->_FeedbackPanel = feedback;
    popup->_Description = desc;
    popup->_FeedbackForm = field;
    popup->btn = Bind<Button>(*rate, "Submit");
    popup->_Send = Bind<Button>(*feedback, "Send");
    popup->_Close = Bind<Button>(*frame, "Close");
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
