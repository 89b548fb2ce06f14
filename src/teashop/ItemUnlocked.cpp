/*
 * Queues newly unlocked equipment and customers and shows them one at a time in a popup. Entries
 * are filtered against the player's profile when queued, and marked as shown there only when they
 * are displayed. The entry on screen stays at the front of the queue until the button removes it,
 * and the button text depends on that. Activating the popup stops game time and deactivating it
 * starts it again, so hiding it after the last entry also resumes the game.
 */
#include "teashop/ItemUnlocked.h"

#include "app/App.h"
#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerLocalProfile.h"
#include "teashop/CookingController.h"
#include "teashop/LevelController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}
// Clamps the index to the list: with two entries, index 5 gives the second and -1 the first. An
// empty list gives an empty string.
std::string At(const std::vector<std::string>& list, int index) {
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

void ItemUnlocked::Awake() {
    // wired_ is set only once there is a button, so a call without one leaves the wiring to a
    // later call. A second listener would remove two entries per tap.
    if (wired_ || !_Button) return;
    wired_ = true;
    _Button->onClick.AddListener(*this, [this] { DisplayNextUpgrade(); });
}

void ItemUnlocked::OnEnable() {
    Time::SetTimeScale(0);
}

void ItemUnlocked::OnDisable() {
    // Sets the scale to 1 outright; whatever value it had before the popup opened is not restored.
    Time::SetTimeScale(1);
}

// Appends in the given order and skips null entries. Without a profile nothing counts as already
// shown. Entries queued but never displayed stay unmarked, so they can be queued again another
// time.
void ItemUnlocked::EnqueueUpgrades(const std::vector<Entry>& entries) {
    auto profile = App::m_PlayerLocalProfile;
    for (const auto& entry : entries) {
        if (const auto* data = std::get_if<std::shared_ptr<const UpgradeData>>(&entry)) {
            if (!*data || (profile && profile->_CookingUnlocksShown.Contains((*data)->type))) continue;
        } else {
            const auto& customer = std::get<std::shared_ptr<const CustomerData>>(entry);
            if (!customer || (profile && profile->_CustomerUnlocksShown.Contains(customer->customerName)))
                continue;
        }
        upgradeDataQueue.push_back(entry);
    }
}

// Climbs from the member itself to the nearest object with a LevelController and searches below
// it. Passing true includes inactive objects, which matters because Build leaves the popup
// inactive. With no such ancestor, only the member's own subtree is searched.
ItemUnlocked* ItemUnlocked::OfScreen(GameObject& member) {
    for (GameObject* at = &member; at; at = at->parent())
        if (at->GetComponent<LevelController>()) return at->GetComponentInChildren<ItemUnlocked>(true);
    return member.GetComponentInChildren<ItemUnlocked>(true);
}

void ItemUnlocked::ShouldShow() {
    if (upgradeDataQueue.empty()) return;
    // Filled in before activation, and the entry is not removed here: DisplayNextUpgrade removes
    // it on the tap.
    UpdateUIWithUpgradeData(upgradeDataQueue.front());
    gameObject()->SetActive(true);
}

void ItemUnlocked::DisplayNextUpgrade() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    // Removes the entry just seen, then shows the one behind it. With two queued, the first tap
    // leaves one and shows it; the second leaves none and hides the popup.
    if (!upgradeDataQueue.empty()) upgradeDataQueue.pop_front();
    if (!upgradeDataQueue.empty())
        UpdateUIWithUpgradeData(upgradeDataQueue.front());
    else
        gameObject()->SetActive(false);
}

void ItemUnlocked::UpdateUIWithUpgradeData(const ItemUnlocked::Entry& entry) {
    // Stop the previous punch before resetting the scale, or it would keep writing to the same
    // transform. The new one must not depend on game time, which stands still while the popup is
    // active.
    punch.Kill();
    if (gameObject()->childCount() > 0) {
        Transform& first = gameObject()->GetChild(0)->transform;
        first.localScale = {1.16f, 1.16f, 1};
        punch = DOPunchScale(first, {0.05f, 0.05f, 0.05f}, 0.5f, 3, 1).SetUpdate(true);
    }
    // The picture of the previous entry is still here when the popup moves on to the next.
    if (_Icon) ExtensionMethods::DestroyChildren(_Icon->transform());
    auto profile = App::m_PlayerLocalProfile;
    if (const auto* equipment = std::get_if<std::shared_ptr<const UpgradeData>>(&entry)) {
        const UpgradeData& data = **equipment;
        const int level = CookingController::LevelIndex(data.type, data.Levels());
        if (_Title) _Title->SetText(Localized("generic_new_item_unlocked"));
        if (_ItemTitle) _ItemTitle->SetText(Localized(At(data.localizationNameKeys, level)));
        if (_Description) _Description->SetText(Localized(At(data.localizationDescriptionKeys, level)));
        if (_Icon) {
            Image* icon =
                UiBuild::Picture(_Icon->gameObject(), "Icon", data.unlockedUIObj, {0, 0}, {260, 260});
            icon->SetPreserveAspect(true);
            icon->SetRaycastTarget(false);
        }
        if (profile) profile->_CookingUnlocksShown.Set(data.type, true);
    } else {
        const CustomerData& data = *std::get<std::shared_ptr<const CustomerData>>(entry);
        if (_ItemTitle) _ItemTitle->SetText(Localized(data.LocalizationNameKey));
        if (_Title) _Title->SetText(Localized("vodiriv_adiro_new_customer_unlocked"));
        if (_Description) _Description->SetText(Localized(data.LocalizationDescriptionKey));
        if (_Icon && _CustomerObj) {
            GameObject* icon = Instantiate(_CustomerObj, _Icon->gameObject());
            // Relies on the nesting made in Build: the body is the icon's first child and the face
            // the body's first child. A missing level just leaves that picture unset.
            GameObject* body = icon && icon->childCount() > 0 ? icon->GetChild(0) : nullptr;
            if (auto* image = body ? body->GetComponent<Image>() : nullptr)
                image->SetSprite(Sprite::Load(data.customerSprite));
            GameObject* face = body && body->childCount() > 0 ? body->GetChild(0) : nullptr;
            if (auto* image = face ? face->GetComponent<Image>() : nullptr) {
                // An invalid_argument is logged and the popup carries on: position and size are
                // still applied, and the customer is still marked as shown.
                try {
                    image->SetSprite(Sprite::Load(data.GetEmotion(Emotion::Normal).emotionSprite));
                } catch (const std::invalid_argument& error) {
                    Log::Error(error.what());
                }
                auto* rect = RectTransform::Of(face);
                rect->SetAnchoredPosition(data.customerEmotionPos);
                rect->SetSizeDelta(data.customerEmotionSize);
            }
        }
        if (profile) profile->_CustomerUnlocksShown.Set(data.customerName, true);
    }
    // The displayed entry is still in the queue, so a size of 1 means it is the last and 2 means
    // another follows.
    if (_ButtonText)
        _ButtonText->SetText(Localized(upgradeDataQueue.size() < 2 ? "generic_okay" : "generic_next"));
}

ItemUnlocked* ItemUnlocked::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Fill(parent, "ItemUnlocked")->gameObject();
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, {1000, 760})->gameObject();
    // Made after the frame but moved to the first place, so that it is drawn behind it.
    Cover(root, "Dim", Color::black().WithAlpha(0.55f))->gameObject()->SetAsFirstSibling();
    Label(frame, "Title", "", 54, {0, 255}, {820, 80});
    Rect(frame, "Icon", {0, 60}, {280, 280});
    Label(frame, "ItemTitle", "", 46, {0, -120}, {820, 70});
    Label(frame, "Description", "", 32, {0, -195}, {820, 90})->SetWrapping(true);
    Button* button = PushButton(frame, "Button", "ui/button_green", {0, -330}, {380, 120}, " ");
    auto* popup = root->AddComponent<ItemUnlocked>();
    popup->_Icon = Bind<RectTransform>(*frame, "Icon");
    popup->_Title = Bind<Text>(*frame, "Title");
    popup->_ItemTitle = Bind<Text>(*frame, "ItemTitle");
    popup->_Description = Bind<Text>(*frame, "Description");
    popup->_ButtonText = Bind<Text>(*frame, "Button/Text");
    popup->_Button = button;
    // Builds a new icon on each Instantiate. Keep the order of nesting, since
    // UpdateUIWithUpgradeData finds body and face by child index and not by name.
    popup->_CustomerObj = [](GameObject* p) {
        GameObject* icon = Rect(p, "CustomerIcon", {0, -20}, {340, 480})->gameObject();
        icon->transform.localScale = {0.6f, 0.6f, 1};
        Image* body = Picture(icon, "Body", "teashop/customers/mira", {0, 0}, {340, 480});
        body->SetRaycastTarget(false);
        Image* face =
            Picture(body->gameObject(), "Face", "teashop/customers/face_normal", {0, 140}, {150, 110});
        face->SetRaycastTarget(false);
        return icon;
    };
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
