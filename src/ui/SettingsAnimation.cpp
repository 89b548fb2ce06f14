#include "ui/SettingsAnimation.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/music/VolumeController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kBackdropAlpha = 0.8f;

void VolumeRow(GameObject* frame, const char* name, const char* key, float y,
               VolumeController::MusicType type) {
    using namespace UiBuild;
    GameObject* row = Rect(frame, name, {0, y}, {900, 100})->gameObject();
    Text* label = Label(row, "Label", "", 44, {-290, 0}, {300, 90});
    label->SetAlignment(TextAnchor::MiddleLeft);
    Localize(label, key);
    Image* speaker = Picture(row, "Speaker", "ui/speaker_on", {-80, 0}, {90, 90});
    speaker->SetRaycastTarget(false);
    GameObject* bar = Picture(row, "Slider", "ui/slider_track", {200, 0}, {420, 44})->gameObject();
    RectTransform* fillArea = Fill(bar, "FillArea");
    RectTransform* fill =
        Picture(fillArea->gameObject(), "Fill", "ui/slider_fill", {}, {0, 0})->rectTransform();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* handleArea = Fill(bar, "HandleArea");
    RectTransform* handle =
        Picture(handleArea->gameObject(), "Handle", "ui/slider_handle", {}, {80, 80})->rectTransform();
    handle->SetAnchorMin({0, 0.5f});
    handle->SetAnchorMax({0, 0.5f});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    auto* volume = bar->AddComponent<VolumeController>();
    volume->_Type = type;
    volume->_SpeakerImg = speaker;
    volume->_Speakers = {Sprite::Load("ui/speaker_on"), Sprite::Load("ui/speaker_off")};
}

}  // namespace

void SettingsAnimation::Awake() {
    if (_HelpBtn)
        _HelpBtn->onClick.AddListener(*this, [] {
            if (auto registry = ReferenceHolder::Instance())
                registry->OpenPopupByPrefab(registry->_SupportPopup, true, kBackdropAlpha, -1);
        });
    if (_HapticToggle)
        if (auto* button = _HapticToggle->GetComponent<Button>())
            button->onClick.AddListener(*this, [this] { SetHaptic(); });
    if (_CloseBtn) _CloseBtn->onClick.AddListener(*this, [this] { Close(); });
}

void SettingsAnimation::OnEnable() {
    UpdatePlayerID();
    HapticToggle();
}

void SettingsAnimation::UpdatePlayerID() {
    if (!_PlayerID) return;
    const std::optional<std::string> id = App::GetPlayerID();
    _PlayerID->SetText(id && !id->empty() ? *id : NotOnline);
}

void SettingsAnimation::HapticToggle() {
    if (!_HapticToggle) return;
    const bool on = App::m_PlayerProfile && App::m_PlayerProfile->_HapticsEnabled;
    _HapticToggle->SetSprite(_ToggleSprs[on ? 1 : 0]);
}

void SettingsAnimation::SetHaptic() {
    auto profile = App::m_PlayerProfile;
    if (!profile) return;
    profile->_HapticsEnabled = !profile->_HapticsEnabled;
    HapticToggle();
    JsonValue parameters = JsonValue::object();
    parameters["value"] = profile->_HapticsEnabled;
    Services::Analytics::Analytics::LogEventWithParams("toggle_haptic", std::move(parameters));
}

void SettingsAnimation::Close() {
    gameObject()->SetActive(false);
}

GameObject* SettingsAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Fill(parent, "Settings")->gameObject();
    // Hidden first, so the panel wakes (and wires its buttons) when it is first shown.
    root->SetActive(false);
    Image* dim = Cover(root, "Fade", Color{0.18f, 0.125f, 0.25f, 0.8f});
    dim->SetRaycastTarget(true);
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 20}, {1100, 860})->gameObject();
    Localize(Label(frame, "Title", "", 72, {0, 340}, {900, 110}), "settings_title");
    PushButton(frame, "Close", "ui/button_close", {490, 370}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Text* idLabel = Label(frame, "PlayerIDLabel", "", 36, {-290, 230}, {300, 60});
    idLabel->SetAlignment(TextAnchor::MiddleLeft);
    Localize(idLabel, "settings_player_id");
    Text* id = Label(frame, "PlayerID", NotOnline, 30, {150, 230}, {640, 60});
    id->SetAlignment(TextAnchor::MiddleLeft);

    VolumeRow(frame, "Music", "settings_music", 110, VolumeController::MusicType::Music);
    VolumeRow(frame, "Sound", "settings_sound", -10, VolumeController::MusicType::SoundEffect);
    GameObject* haptics = Rect(frame, "Haptics", {0, -130}, {900, 100})->gameObject();
    Text* hapticsLabel = Label(haptics, "Label", "", 44, {-290, 0}, {300, 90});
    hapticsLabel->SetAlignment(TextAnchor::MiddleLeft);
    Localize(hapticsLabel, "settings_haptics");
    PushButton(haptics, "Toggle", "ui/toggle_off", {200, 0}, {160, 90})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();

    PushButton(frame, "Help", "ui/button_green", {0, -290}, {420, 120}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(frame->Find("Help/Text")->GetComponent<Text>(), "settings_help");

    auto* panel = root->AddComponent<SettingsAnimation>();
    panel->_PlayerID = id;
    panel->_ToggleSprs = {Sprite::Load("ui/toggle_off"), Sprite::Load("ui/toggle_on")};
    panel->_HapticToggle = Bind<Image>(*frame, "Haptics/Toggle");
    panel->_HelpBtn = Bind<Button>(*frame, "Help");
    panel->_CloseBtn = Bind<Button>(*frame, "Close");
    return root;
}

}  // namespace Nilo
