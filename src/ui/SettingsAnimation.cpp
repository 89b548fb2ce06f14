/*
 * Builds the settings panel in code and runs it: Build lays out the rows while the root is
 * inactive and fills in the references, Awake wires the buttons at the first showing, and OnEnable
 * refreshes the displayed values at every showing. Volume, hand and highlight rows are left to
 * their own components. The sign-in button is rewired by CheckSignIn according to the account's
 * linked state, and its click starts one of two flows that run independently of the panel. Both
 * flows finish in EndFlow, which leads back to CheckSignIn.
 */
#include "ui/SettingsAnimation.h"

#include <exception>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "hub/music/VolumeController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/services/GameBackend.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/AccountController.h"
#include "player/LoadingOverlay.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/SocialLoginAuth.h"
#include "ui/ButtonClickSound.h"
#include "ui/HandSettings.h"
#include "ui/OpacityController.h"
#include "ui/PopupManager.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kBackdropAlpha = 0.8f;

using Services::Analytics::Analytics;

// The panel has two columns of rows; a row is a label on the left and its control on the right.
constexpr float kLeftColumn = -345, kRightColumn = 390, kRowWidth = 700;

// The label starts at the row's left edge: its centre at -210 less half of its 280 width is -350,
// half the row width. It ends at -70, so controls belong to the right of that.
GameObject* Row(GameObject* frame, const char* name, const char* key, Vec2 at) {
    using namespace UiBuild;
    GameObject* row = Rect(frame, name, at, {kRowWidth, 100})->gameObject();
    Text* label = Label(row, "Label", "", 42, {-210, 0}, {280, 90});
    label->SetAlignment(TextAnchor::MiddleLeft);
    Localize(label, key);
    // Longer words of other languages shrink rather than break in the middle.
    UiBuild::ShrinkToFit(label);
    return row;
}

// A slider track with its fill and handle, `width` wide, centred at `x` in the row.
Slider* SliderBar(GameObject* row, float x, float width) {
    using namespace UiBuild;
    GameObject* bar = Picture(row, "Slider", "ui/slider_track", {x, 0}, {width, 44})->gameObject();
    RectTransform* fillArea = Fill(bar, "FillArea");
    RectTransform* fill =
        Picture(fillArea->gameObject(), "Fill", "ui/slider_fill", {}, {0, 0})->rectTransform();
    // Anchors at opposite corners with no extra size make the fill cover its area exactly.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    RectTransform* handleArea = Fill(bar, "HandleArea");
    RectTransform* handle =
        Picture(handleArea->gameObject(), "Handle", "ui/slider_handle", {}, {80, 80})->rectTransform();
    // Both anchors sit at one point, so the handle keeps its own 80 by 80 size instead of
    // stretching with the area.
    handle->SetAnchorMin({0, 0.5f});
    handle->SetAnchorMax({0, 0.5f});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

void VolumeRow(GameObject* frame, const char* name, const char* key, float y,
               VolumeController::MusicType type) {
    using namespace UiBuild;
    GameObject* row = Row(frame, name, key, {kLeftColumn, y});
    Image* speaker = Picture(row, "Speaker", "ui/speaker_on", {0, 0}, {84, 84});
    // The speaker is only an indicator and takes no pointer input.
    speaker->SetRaycastTarget(false);
    GameObject* bar = SliderBar(row, 200, 300)->gameObject();
    // The controller shares the slider's object. Its fields can be filled after it is added
    // because the whole panel is still inactive while being built.
    auto* volume = bar->AddComponent<VolumeController>();
    volume->_Type = type;
    volume->_SpeakerImg = speaker;
    volume->_Speakers = {Sprite::Load("ui/speaker_on"), Sprite::Load("ui/speaker_off")};
}

// A choice of a pair: a lavender chip that turns green while it is the chosen one.
Toggle* Chip(GameObject* row, const char* name, const char* key, float x, ToggleGroup* group) {
    using namespace UiBuild;
    Image* chip = Picture(row, name, "ui/chip_off", {x, 0}, {190, 90});
    Image* on = Picture(chip->gameObject(), "On", "ui/button_green", {}, {190, 90});
    // The green picture covers the chip completely, so it has to let presses through to the toggle
    // beneath.
    on->SetRaycastTarget(false);
    // Clear of the chip's round ends.
    Text* text = Label(chip->gameObject(), "Text", "", 38, {}, {136, 80});
    Localize(text, key);
    ShrinkToFit(text);
    chip->gameObject()->AddComponent<ButtonClickSound>();
    auto* toggle = chip->gameObject()->AddComponent<Toggle>();
    // The toggle shows this picture only while it is on, which gives the chip its two colours.
    toggle->SetGraphic(on);
    toggle->SetGroup(group);
    return toggle;
}

void HandRow(GameObject* frame, float y) {
    GameObject* row = Row(frame, "Hand", "settings_hand", {kLeftColumn, y});
    // Both chips join this group, so choosing one hand releases the other.
    auto* group = row->AddComponent<ToggleGroup>();
    auto* hands = row->AddComponent<HandSettings>();
    hands->handToggleGroup = group;
    // Chips are 190 wide, so centres at 50 and 250 span -45 to 145 and 155 to 345: clear of the
    // label, 10 apart and inside the row.
    hands->leftHandToggle = Chip(row, "Left", "settings_hand_left", 50, group);
    hands->rightHandToggle = Chip(row, "Right", "settings_hand_right", 250, group);
}

void HighlightRow(GameObject* frame, float y) {
    using namespace UiBuild;
    GameObject* row = Row(frame, "Highlights", "settings_highlights", {kRightColumn, y});
    // The bar spans -20 to 240, and the percent text begins where it ends: 300 - 120 / 2 = 240.
    Slider* slider = SliderBar(row, 110, 260);
    Text* percent = Label(row, "Percent", "", 40, {300, 0}, {120, 80});
    auto* opacity = row->AddComponent<OpacityController>();
    opacity->_Slider = slider;
    opacity->_Percent = percent;
}

bool BackendRunning() {
    // Every state other than Initialized counts as not connected.
    return engine::services::ServiceDoors::backend().state() == engine::services::BackendState::Initialized;
}

// The notice of a sign-in button pressed while the game is not connected.
bool RefusedOffline() {
    if (BackendRunning()) return false;
    // Without a registry there is no popup, but the flow is still refused.
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup("generic_ohno", "no_internet", "generic_okay", "not_signed_in", nullptr,
                                   false);
    return true;
}

// Ends a sign-in flow whatever happened on the way: the overlay closed and, while the panel is
// there, its id and button rebuilt.
void EndFlow(const Ref<SettingsAnimation>& panel, std::exception_ptr error) {
    if (error) {
        // Rethrown only to read its message. Both handlers swallow it, so the cleanup below runs
        // after a failure too.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("The sign-in step failed: ") + e.what());
        } catch (...) {
            Log::Error("The sign-in step failed");
        }
    }
    LoadingOverlay::Close();
    // The flow may outlast the panel, so the reference is tested first. Passing true means a
    // connection lost during the flow is reported by a popup.
    if (panel) panel->CheckSignIn(true);
}

}  // namespace

// Each reference is optional: a missing one leaves that control unwired and the rest working.
// These listeners are added once, while the sign-in button is left to CheckSignIn, which has to
// replace its listener.
void SettingsAnimation::Awake() {
    if (_HelpBtn)
        _HelpBtn->onClick.AddListener(*this, [] {
            if (auto registry = ReferenceHolder::Instance())
                registry->OpenPopupByPrefab(registry->_SupportPopup, true, kBackdropAlpha, -1);
        });
    if (_HapticToggle)
        if (auto* button = _HapticToggle->GetComponent<Button>())
            button->onClick.AddListener(*this, [this] { SetHaptic(); });
    if (_CreditBtn) _CreditBtn->onClick.AddListener(*this, [this] { OpenCredit(); });
    if (_CloseBtn) _CloseBtn->onClick.AddListener(*this, [this] { Close(); });
    if (_LanguageBtn)
        _LanguageBtn->onClick.AddListener(*this, [this] {
            // Build does not set the list, so the button does nothing until one has been assigned.
            if (_LanguageList) _LanguageList->SetActive(true);
        });
    if (auto manager = LocalizationManager::Instance())
        languageChanged_ = manager->OnLanguageChanged.Subscribe([this] {
            // The name is refreshed even while the panel is hidden. The sign-in label can wait, as
            // OnEnable sets it again at the next showing.
            UpdateLanguageName();
            // The sign-in label is set by hand, not by a localized text.
            if (gameObject()->activeInHierarchy()) CheckSignIn(false);
        });
}

// Values may have changed while the panel was hidden, so all are read again. CheckSignIn gets
// false so that merely opening the panel offline brings up no popup.
void SettingsAnimation::OnEnable() {
    UpdateLanguageName();
    UpdatePlayerID();
    HapticToggle();
    CheckSignIn(false);
}

void SettingsAnimation::UpdateLanguageName() {
    auto manager = LocalizationManager::Instance();
    if (!_LanguageName || !manager) return;
    // The language's own key completes the text key: "en" would give "language_en".
    LocalizationExtensions::SetLocalizedText(*_LanguageName, "language_" + manager->GetCurrentLanguageKey());
}

void SettingsAnimation::UpdatePlayerID() {
    if (!_PlayerID) return;
    const std::optional<std::string> id = App::GetPlayerID();
    // A missing id and an empty one are shown alike, as NotOnline.
    _PlayerID->SetText(id && !id->empty() ? *id : NotOnline);
}

void SettingsAnimation::HapticToggle() {
    if (!_HapticToggle) return;
    // Without a profile the switch is drawn as off.
    const bool on = App::m_PlayerProfile && App::m_PlayerProfile->_HapticsEnabled;
    _HapticToggle->SetSprite(_ToggleSprs[on ? 1 : 0]);
}

// Flips the value in the profile, redraws the switch from it and then logs the new state. Nothing
// is saved here, and without a profile the press is ignored.
void SettingsAnimation::SetHaptic() {
    auto profile = App::m_PlayerProfile;
    if (!profile) return;
    profile->_HapticsEnabled = !profile->_HapticsEnabled;
    HapticToggle();
    JsonValue parameters = JsonValue::object();
    parameters["value"] = profile->_HapticsEnabled;
    Services::Analytics::Analytics::LogEventWithParams("toggle_haptic", std::move(parameters));
}

// With `check` set and no connection, this returns after the popup and leaves the label and
// listener as they were. Otherwise the linked state is read once and decides both, so that what
// the button says and what it does agree.
void SettingsAnimation::CheckSignIn(bool check) {
    if (check && !BackendRunning()) {
        if (auto registry = ReferenceHolder::Instance())
            registry->OpenGenericPopup("iap_purchase_failed_title", "generic_internet_connected_desc",
                                       "generic_okay", "not_signed_in", nullptr, false);
        return;
    }
    UpdatePlayerID();
    if (!_Signin) return;
    // Without this, each refresh would add another listener and one press would start several
    // flows. An id of 0 means none has been added yet.
    if (signInListener_) _Signin->onClick.RemoveListener(signInListener_);
    const bool linked = AccountController::HasLinkedSocialAccount();
    if (_PlatformSignIn)
        LocalizationExtensions::SetLocalizedText(*_PlatformSignIn,
                                                 linked ? "disconnect_facebook" : "connect_facebook");
    // The lambda keeps a Ref, not a bare pointer, because the flow it starts can outlive the
    // panel. The linked state is the one the label was made from, and is not read again at the
    // press.
    signInListener_ = _Signin->onClick.AddListener(*this, [self = Ref<SettingsAnimation>(this), linked] {
        // The returned task is dropped, so nobody waits for the flow or sees its exceptions; that
        // is why each flow catches everything itself.
        if (linked)
            (void)UnlinkFlow(self);
        else
            (void)LinkFlow(self);
    });
}

// Static, with the panel passed by value, so the suspended coroutine never depends on a live
// `this`.
engine::Task<void> SettingsAnimation::LinkFlow(Ref<SettingsAnimation> panel) {
    // Refused before any step has begun, so EndFlow is not needed.
    if (RefusedOffline()) co_return;
    Analytics::LogEvent("connect_facebook");
    std::exception_ptr error;
    try {
        // The order matters: player info is fetched only after the login has succeeded, and the
        // save comes after both. A failure skips the remaining steps.
        co_await SocialLoginAuth::Login();
        co_await AccountController::GetPlayerInfoAsync();
        App::SaveAllData(false, true);
    } catch (...) {
        // Carried out of the handler so that success and failure share one ending.
        error = std::current_exception();
    }
    EndFlow(panel, error);
}

// Runs like LinkFlow, but ends after fetching the player info, without a save.
engine::Task<void> SettingsAnimation::UnlinkFlow(Ref<SettingsAnimation> panel) {
    if (RefusedOffline()) co_return;
    Analytics::LogEvent("disconnect_facebook");
    std::exception_ptr error;
    try {
        co_await SocialLoginAuth::UnlinkSocialAsync();
        co_await AccountController::GetPlayerInfoAsync();
    } catch (...) {
        error = std::current_exception();
    }
    EndFlow(panel, error);
}

void SettingsAnimation::OpenCredit() {
    auto registry = ReferenceHolder::Instance();
    auto popups = PopupManager::Instance();
    // The registry supplies the prefab and the popup manager shows it, so both are needed as well
    // as the prefab itself.
    if (!registry || !popups || !registry->_FullMusicCreditPopup) {
        Log::Warning("Settings: the music credits are not there to show");
        return;
    }
    popups->ShowPopupFromPrefab(registry->_FullMusicCreditPopup, true, kBackdropAlpha, -1);
}

// Only hides the panel, so its listeners stay in place and the next showing goes through OnEnable
// alone.
void SettingsAnimation::Close() {
    gameObject()->SetActive(false);
}

GameObject* SettingsAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Fill(parent, "Settings")->gameObject();
    // Hidden first, so the panel wakes (and wires its buttons) when it is first shown.
    root->SetActive(false);
    Image* dim = Cover(root, "Fade", Color{0.18f, 0.125f, 0.25f, 0.8f});
    // The dimmed cover takes pointer input, so presses beside the frame do not reach what lies
    // behind it.
    dim->SetRaycastTarget(true);
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, {1620, 800})->gameObject();
    Localize(Label(frame, "Title", "", 72, {0, 287}, {900, 110}), "settings_title");
    PushButton(frame, "Close", "ui/button_close", {750, 350}, {110, 110})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();

    // Left: who is playing and how the game sounds and feels.
    GameObject* idRow = Row(frame, "PlayerIDRow", "settings_player_id", {kLeftColumn, 205});
    // Centred at 140 and 420 wide, the id runs from -70, where the row's label ends, to the row's
    // right edge at 350.
    Text* id = Label(idRow, "PlayerID", NotOnline, 28, {140, 0}, {420, 60});
    id->SetAlignment(TextAnchor::MiddleLeft);
    // The id is one long word: it shrinks to one line rather than break.
    ShrinkToFit(id, 0, 16);
    VolumeRow(frame, "Music", "settings_music", 90, VolumeController::MusicType::Music);
    VolumeRow(frame, "Sound", "settings_sound", -30, VolumeController::MusicType::SoundEffect);
    GameObject* haptics = Row(frame, "Haptics", "settings_haptics", {kLeftColumn, -150});
    PushButton(haptics, "Toggle", "ui/toggle_off", {150, 0}, {160, 90})
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    HandRow(frame, -270);

    // Right: the word-search highlights, the account and the help.
    HighlightRow(frame, 205);
    // The label starts blank; CheckSignIn writes it when the panel is first shown.
    Button* signIn = PushButton(frame, "SignIn", "ui/button_green", {kRightColumn, 60}, {560, 120}, " ");
    signIn->gameObject()->AddComponent<ButtonClickSound>();
    Text* note = Label(frame, "SignInNote", "", 30, {kRightColumn, -36}, {640, 80});
    Localize(note, "settings_sign_in_note");
    ShrinkToFitLines(note);
    // Help and Credits sit 145 either side of the column's centre. At 270 wide they leave a gap of
    // 20 and together span 560, the width of the sign-in button.
    PushButton(frame, "Help", "ui/button_green", {kRightColumn - 145, -150}, {270, 110}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    // The path is made from the object names, so renaming the button means changing it here and in
    // the list below.
    Localize(frame->Find("Help/Text")->GetComponent<Text>(), "settings_help");
    PushButton(frame, "Credits", "ui/button_green", {kRightColumn + 145, -150}, {270, 110}, " ")
        ->gameObject()
        ->AddComponent<ButtonClickSound>();
    Localize(frame->Find("Credits/Text")->GetComponent<Text>(), "settings_credits");
    Button* language =
        PushButton(frame, "Language", "ui/button_green", {kRightColumn, -270}, {560, 110}, " ");
    language->gameObject()->AddComponent<ButtonClickSound>();

    // Labels of other languages run longer: they shrink to one line rather than spill out.
    for (const char* button : {"SignIn/Text", "Help/Text", "Credits/Text", "Language/Text"})
        ShrinkToFit(frame->Find(button)->GetComponent<Text>(), 42, 20);

    // Added after the controls exist and while the root is inactive, so Awake has not run yet. On
    // an active root it would run before the references below are set and wire nothing.
    auto* panel = root->AddComponent<SettingsAnimation>();
    panel->_PlayerID = id;
    // The order must match HapticToggle, which takes index 0 for off and 1 for on.
    panel->_ToggleSprs = {Sprite::Load("ui/toggle_off"), Sprite::Load("ui/toggle_on")};
    panel->_HapticToggle = Bind<Image>(*frame, "Haptics/Toggle");
    panel->_Signin = signIn;
    panel->_PlatformSignIn = Bind<Text>(*frame, "SignIn/Text");
    panel->_LanguageBtn = language;
    panel->_LanguageName = Bind<Text>(*frame, "Language/Text");
    panel->_HelpBtn = Bind<Button>(*frame, "Help");
    panel->_CreditBtn = Bind<Button>(*frame, "Credits");
    panel->_CloseBtn = Bind<Button>(*frame, "Close");
    return root;
}

}  // namespace Nilo
