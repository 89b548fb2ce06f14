/*
 * Shows how far the player is toward the next lucky box and opens it once the count in the profile
 * reaches the cadence. LuckyBox is the button: Open resets the count, marks the box as pending and
 * starts the capsule machine, or shows a popup when the box isn't ready. LuckyBoxGiftUI draws the
 * same record as a bar, and its gift button goes through OpenReadyGift and OpenAnywhere to the
 * same Open. The profile record is the state they share, so a view has to be refreshed after it
 * changes.
 */
#include "rewards/LuckyBox.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaponGameManager.h"
#include "ui/AnimationParent.h"
#include "ui/PopupManager.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kPopupBackdrop = 0.8f;

// Returns a copy, with default values when no profile is loaded. Changes made to it are lost,
// which is why Open writes to the profile directly.
Structs::LuckyBox Record() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_LuckyBox : Structs::LuckyBox{};
}
void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
// Needs both the popup template and the presenter; without either one the tap leaves only a log
// line.
void ShowNotReady() {
    auto registry = ReferenceHolder::Instance();
    auto presenter = PopupManager::Instance();
    if (!registry || !registry->_LuckyBoxNotReady || !presenter) {
        Log::Warning("LuckyBox: not ready, and no popup to say so");
        return;
    }
    presenter->ShowPopupFromPrefab(registry->_LuckyBoxNotReady.get(), true, kPopupBackdrop);
}
}  // namespace

void LuckyBoxNotReady::Awake() {
    if (_Okay) _Okay->onClick.AddListener(*this, [this] { gameObject()->SetActive(false); });
}

bool LuckyBox::Ready() {
    const auto record = Record();
    return record.Count >= record.Cadence();
}

void LuckyBox::Awake() {
    if (_Open) _Open->onClick.AddListener(*this, [this] { Open(); });
}

// Below the cadence the text shows progress, such as 3/5 for a count of 3 and a cadence of 5; from
// the cadence on it becomes the open prompt. Text and highlight are handled apart, so a button
// without a label still gets its material.
void LuckyBox::Refresh() {
    const auto record = Record();
    const bool ready = Ready();
    if (_CountText) {
        if (ready)
            _CountText->SetText(LocalizationExtensions::GetLocalizedText("generic_open_gift"));
        else
            _CountText->SetText("<sprite=5> " + std::to_string(record.Count) + "/" +
                                std::to_string(record.Cadence()));
    }
    auto* image = _Open ? _Open->GetComponent<Image>() : nullptr;
    if (!image) return;
    auto registry = ReferenceHolder::Instance();
    if (ready && registry)
        image->material() = registry->_HighlightButtonMaterial;
    else
        image->material() = UiMaterial{};
}

void LuckyBox::Open() {
    auto& profile = App::m_PlayerProfile;
    // The profile is tested on its own because Ready falls back to a default record and so can't
    // tell that none is loaded.
    if (!profile || !Ready()) {
        ShowNotReady();
        return;
    }
    // The record changes before Refresh, which reads it, and before the machine opens. With a
    // positive cadence, a second tap then finds a count of 0 and gets the not-ready popup instead
    // of another box.
    profile->_LuckyBox.Count = 0;
    profile->_LuckyBox.Opened += 1;
    profile->_LuckyBox.Pending = true;  // until the prize-won screen has granted and saved
    Refresh();
    GachaponGameManager::OpenMachine();
}

void LuckyBox::OpenAnywhere() {
    if (auto* button = FindObjectOfType<LuckyBox>(true)) {
        button->Open();
        return;
    }
    // A bare object is enough because Open works on the profile and Refresh skips the unset button
    // and label.
    LuckyBox loose;
    loose.Open();
}

LuckyBox* LuckyBox::Build(GameObject* parent, Vec2 position) {
    using namespace UiBuild;
    Button* button = PushButton(parent, "LuckyBox", "ui/lucky_box_button", position, {260, 150});
    Label(button->gameObject(), "Count", "", 40, {0, -58}, {260, 56});
    auto* box = button->gameObject()->AddComponent<LuckyBox>();
    box->_Open = button;
    // Looked up by the name given to the label above, so the two strings have to stay equal.
    box->_CountText = Bind<Text>(*button->gameObject(), "Count");
    return box;
}

GameObject* LuckyBox::BuildNotReadyPopup(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "LuckyBoxNotReady", {1000, 640});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 64, {0, 220}, {860, 100});
    // The label is created empty and gets its words from the localization key.
    Localize(frame->Find("Title")->GetComponent<Text>(), "lucky_box_title");
    Picture(frame, "Box", "ui/lucky_box_button", {0, 40}, {260, 150});
    Label(frame, "Description", "", 44, {0, -90}, {860, 110})->SetWrapping(true);
    Localize(frame->Find("Description")->GetComponent<Text>(), "lucky_box_not_ready");
    Button* okay = PushButton(frame, "Okay", "ui/button_green", {0, -230}, {360, 120}, " ");
    Localize(frame->Find("Okay/Text")->GetComponent<Text>(), "generic_okay");
    root->AddComponent<LuckyBoxNotReady>()->_Okay = okay;
    root->SetActive(false);
    return root;
}

// ---- progress bar ----

float LuckyBoxGiftUI::StartValue(int count, int cadence) {
    if (cadence <= 0) return 0;
    return std::max(0.f, static_cast<float>(count - 1) / static_cast<float>(cadence));
}

void LuckyBoxGiftUI::Awake() {
    if (_GiftReady) _GiftReady->onClick.AddListener(*this, [this] { GiftReady(); });
    if (_Play) _Play->onClick.AddListener(*this, [this] { Play(); });
}

// Swaps the gift button with the one it stands in for, so the two aren't shown together. Build
// leaves _ButtonToReplace unset, and then only the gift button changes.
void LuckyBoxGiftUI::ShowGiftReady(bool on) {
    if (_GiftReady) _GiftReady->gameObject()->SetActive(on);
    if (_ButtonToReplace) _ButtonToReplace->SetActive(!on);
}

// Sets the bar to the value before the last win, then jumps or animates to the current one, and
// last chooses between the countdown and the ready state.
void LuckyBoxGiftUI::OnEnable() {
    const auto record = Record();
    const int count = record.Count, cadence = record.Cadence();
    const bool ready = count >= cadence;
    // Relies on the nesting made in Build: the slider inside the bar, the bar inside the root.
    GameObject* bar = _Slider ? _Slider->gameObject()->parent() : nullptr;
    Show(bar ? bar->parent() : nullptr, true);
    if (_Slider) _Slider->SetValue(StartValue(count, cadence));
    const float target = cadence > 0 ? static_cast<float>(count) / static_cast<float>(cadence) : 0;

    if (!_Animate) {
        if (_NumberText) _NumberText->SetText(std::to_string(count) + "/" + std::to_string(cadence));
        if (_Slider) _Slider->SetValue(target);
    } else if (_Slider) {
        Ref<LuckyBoxGiftUI> self(this);
        // The flash fades in as the fill starts, after _Delay, and fades out when the fill ends.
        // Each fade takes 0.25 s and the fill 0.75 s, so the first is over before flash_ is given
        // the second.
        fill_ = Tween::To(
                    _Slider, [](Slider& s) { return s.value(); },
                    [](Slider& s, const float& v) { s.SetValue(v); }, target, 0.75f)
                    .SetEase(Ease::OutQuad)
                    .SetDelay(_Delay)
                    .OnStart([self] {
                        if (!self || !self->_FillEffect) return;
                        self->_FillEffect->SetActive(true);
                        if (auto* image = self->_FillEffect->GetComponent<Image>())
                            self->flash_ = DOFade(*image, 1, 0.25f);
                    })
                    .OnComplete([self] {
                        if (!self) return;
                        if (self->_FillEffect)
                            if (auto* image = self->_FillEffect->GetComponent<Image>())
                                self->flash_ = DOFade(*image, 0, 0.25f);
                        // Asks the profile again instead of using the earlier result, since the
                        // box may have been opened while the bar was filling.
                        if (LuckyBox::Ready() && self->_ShowGiftButtonAutomatically)
                            self->ShowGiftReady(true);
                    });
    }

    if (!ready) {
        ShowGiftReady(false);
        // Brings back a bar that an earlier showing hid because the box was ready.
        Show(bar, true);
        if (_NextGiftText) {
            _NextGiftText->gameObject()->SetActive(true);
            // At least 1 here, because count is below cadence. Exactly 1, such as 5 - 4, takes the
            // singular text.
            const int left = cadence - count;
            const std::array<std::string, 1> args{std::to_string(left)};
            LocalizationExtensions::SetLocalizedText(
                *_NextGiftText, left == 1 ? "gacha_next_game" : "gacha_next_games", args);
        }
        return;
    }
    // Animated, the gift button waits for the bar to fill.
    ShowGiftReady(!_Animate);
    if (_HideGiftIfAvailable) {
        Show(bar, false);
        if (_NextGiftText) _NextGiftText->gameObject()->SetActive(false);
    } else if (_NextGiftText) {
        _NextGiftText->gameObject()->SetActive(true);
        LocalizationExtensions::SetLocalizedText(*_NextGiftText, "gacha_its_ready");
    }
}

// Stops both tweens so they don't go on changing a hidden bar. It also runs when nothing was
// animated, so Kill has to accept a handle without a tween.
void LuckyBoxGiftUI::OnDisable() {
    fill_.Kill();
    flash_.Kill();
}

void LuckyBoxGiftUI::OpenReadyGift() {
    // Cleared before it runs, so a callback that sets a new one keeps it for the next gift.
    if (auto run = std::exchange(callback, nullptr)) run();
    if (auto registry = ReferenceHolder::Instance()) {
        if (registry->_GameSelector) registry->_GameSelector->SetActive(false);
        if (registry->_SongSelectAnimation) registry->_SongSelectAnimation->Close();
    }
    LuckyBox::OpenAnywhere();
}

// Opens the box first and then brings back the replaced button.
void LuckyBoxGiftUI::GiftReady() {
    OpenReadyGift();
    ShowGiftReady(false);
}

void LuckyBoxGiftUI::Play() {
    gameObject()->SetActive(false);
    // Back to the hub; the map's game section comes with the hub map.
    if (auto controller = UIController::Instance()) controller->LoadMap();
}

LuckyBoxGiftUI* LuckyBoxGiftUI::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "LuckyBoxProgress", {0, 0}, {700, 200})->gameObject();
    GameObject* bar = Picture(root, "Bar", "title/loading_bar_frame", {0, 20}, {560, 56})->gameObject();
    GameObject* sliderObject = Rect(bar, "Slider", {0, 0}, {540, 40})->gameObject();
    Image* fill = Picture(sliderObject, "Fill", "title/loading_bar_fill", {0, 0}, {540, 40});
    // The slider sets the fill's anchors: the fill is as long as the share of games won.
    RectTransform* fillRect = RectTransform::Of(fill->gameObject());
    // Zero width at the left edge and full height. With no size of its own, the fill takes its
    // length from the anchors alone: at 0.6 of a 540 slider it is 324 long.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    fillRect->SetAnchoredPosition({0, 0});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(fillRect);
    slider->SetInteractable(false);
    Image* flash = Picture(sliderObject, "FillEffect", "title/loading_bar_fill", {0, 0}, {540, 40});
    // Starts clear and switched off; the animated fill turns it on and fades it in from here.
    flash->SetAlpha(0);
    flash->gameObject()->SetActive(false);
    Label(bar, "Number", "", 36, {0, 0}, {300, 50});
    Picture(root, "Gift", "ui/lucky_box_button", {380, 20}, {170, 100});
    // One line in every language.
    ShrinkToFit(Label(root, "NextGift", "", 36, {0, -50}, {640, 50}));
    PushButton(root, "GiftReady", "ui/button_green", {0, 20}, {360, 110}, " ");
    Localize(root->Find("GiftReady/Text")->GetComponent<Text>(), "generic_open_gift");
    PushButton(root, "Play", "ui/button_green", {0, -140}, {300, 110}, " ");
    Localize(root->Find("Play/Text")->GetComponent<Text>(), "generic_play");

    auto* ui = root->AddComponent<LuckyBoxGiftUI>();
    // These paths repeat the child names used above; renaming a child means changing its path too.
    ui->_NumberText = Bind<Text>(*root, "Bar/Number");
    ui->_NextGiftText = Bind<Text>(*root, "NextGift");
    ui->_Slider = slider;
    ui->_GiftReady = Bind<Button>(*root, "GiftReady");
    ui->_Play = Bind<Button>(*root, "Play");
    ui->_FillEffect = flash->gameObject();
    return ui;
}

}  // namespace Nilo
