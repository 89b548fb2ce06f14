/*
 * Draws one container from its upgrade data, the current day and the level stored in
 * CookingController. Awake draws it once through ShowLevel; while the component is enabled, a
 * raised upgrade event redraws it and the start of play hides its button. A click on the button
 * leads to the upgrade manager's panel, and the new look comes back through the upgrade event
 * rather than from the click itself.
 */
#include "teashop/ContainerSpriteUpdater.h"

#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "teashop/CookingController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CustomerOrder.h"
#include "teashop/UpgradeManager.h"

namespace Nilo {

using namespace engine;

namespace {
// The greyed look of locked equipment, drawn as a tint as well as by the material.
constexpr Color kLockedTint{0.72f, 0.7f, 0.76f, 1};
}  // namespace

// Missing data counts as locked. With unlockDay 3, day 2 is locked and day 3 is open.
bool ContainerSpriteUpdater::IsLocked() const {
    return !upgradeData || CustomerOrder::Day() < upgradeData->unlockDay;
}

// An image that is already set is kept; without one nothing is drawn and the error is logged.
void ContainerSpriteUpdater::Awake() {
    if (!containerImage) containerImage = GetComponent<Image>();
    if (!containerImage) {
        Log::Error("Tea shop: a container view has no image");
        return;
    }
    ShowLevel();
}

void ContainerSpriteUpdater::ShowLevel() {
    if (!containerImage || !upgradeData) return;
    const auto& pictures = upgradeData->upgradeSprites;
    if (IsLocked()) {
        if (ReferenceHolder::Exists()) SetGreyed(true);
        containerImage->SetTint(kLockedTint);
        // The locked picture falls back to the first level's picture, and to an empty name when
        // there are no pictures at all.
        const std::string picture = !lockedSprite.empty() ? lockedSprite
                                    : pictures.empty()    ? std::string()
                                                          : pictures[0];
        containerImage->SetSprite(Sprite::Load(picture));
        if (lockObject) lockObject->SetActive(true);
        if (unlockText)
            LocalizationExtensions::SetLocalizedText(
                *unlockText, "vodiriv_adiro_unlock_at_day",
                std::vector<std::string>{std::to_string(upgradeData->unlockDay)});
    } else {
        if (lockObject) lockObject->SetActive(false);
        const int level = CookingController::GetContainerUpgrade(upgradeData->type);
        // The raw stored level is checked here, not clamped: with three pictures 0 to 2 are drawn,
        // while 3 logs the error and leaves picture, tint and greying as they were.
        if (level < 0 || level >= static_cast<int>(pictures.size())) {
            Log::Error("Upgrade level is out of range for available sprites in the array.");
        } else {
            containerImage->SetSprite(Sprite::Load(pictures[static_cast<std::size_t>(level)]));
            SetGreyed(false);
            containerImage->SetTint(Color::white());
        }
    }
    // The native size comes from the sprite, so this has to follow the sprite change.
    if (setNativeSize) containerImage->SetNativeSize();
    UpdateUpgradeButtonStatus();
}

// Callers must have checked containerImage first, as it is dereferenced here without a test.
void ContainerSpriteUpdater::SetGreyed(bool greyed) {
    auto grey = [greyed](Image& image) {
        if (greyed)
            image.material().shader = "desaturate";
        else
            image.material().shader.clear();
    };
    grey(*containerImage);
    if (GameObject* pieces = containerImage->gameObject()->Find("Pieces"))
        for (Image* piece : pieces->GetComponentsInChildren<Image>(true)) grey(*piece);
}

void ContainerSpriteUpdater::OnEnable() {
    upgraded_ = UpgradeManager::OnItemUpgraded.Subscribe(
        [this](ContainerType type) { UpdateSpriteBasedOnUpgrade(type); });
    inGame_ = CookingGameStateController::OnInGame.Subscribe([this] { HideUpgradeButton(); });
}

// Both handlers capture this, so their subscriptions are held only between OnEnable and OnDisable.
void ContainerSpriteUpdater::OnDisable() {
    upgraded_ = {};
    inGame_ = {};
}

void ContainerSpriteUpdater::UpdateUpgradeButtonStatus() {
    if (!upgradeButton || !upgradeData) return;
    const int level = CookingController::GetContainerUpgrade(upgradeData->type);
    // There must be a next level: with Levels() at 3, levels 0 and 1 get the button and level 2
    // does not.
    const bool offered = level + 1 < upgradeData->Levels() && !IsLocked();
    auto state = CookingGameStateController::Instance();
    // Having no state controller counts as being before play.
    const bool beforePlay = !state || state->currentState == CookingGameStateController::GameState::PreGame;
    upgradeButton->gameObject()->SetActive(offered && beforePlay);
    // This method runs at every redraw, so the flag keeps the listener single; otherwise one click
    // would call AttemptUpgrade several times.
    if (!wired_) {
        wired_ = true;
        upgradeButton->onClick.AddListener(*this, [this] { AttemptUpgrade(); });
    }
}

void ContainerSpriteUpdater::AttemptUpgrade() {
    auto manager = UpgradeManager::Instance();
    if (!manager || !upgradeData) return;
    const ContainerType type = upgradeData->type;
    manager->OpenCategoryForContainerType(type);
    if (manager->_UpgradeUI) manager->_UpgradeUI->SetActive(true);
    // The scroll runs 0.1 seconds after the panel is switched on. The callback holds the manager
    // and a copy of the type, not this view, and tests the manager again when it fires.
    DOVirtual::DelayedCall(
        0.1f,
        [manager, type] {
            if (manager) manager->ScrollToContainerType(type);
        },
        true)
        .SetTarget(manager.get());
}

// An upgrade of this container's own type redraws everything. For another type the picture stays,
// and just the locked look, the size and the button are refreshed.
void ContainerSpriteUpdater::UpdateSpriteBasedOnUpgrade(ContainerType type) {
    if (!containerImage || !upgradeData) return;
    if (type == upgradeData->type) {
        ShowLevel();
        return;
    }
    if (IsLocked()) {
        SetGreyed(true);
        containerImage->SetTint(kLockedTint);
    }
    if (setNativeSize) containerImage->SetNativeSize();
    UpdateUpgradeButtonStatus();
}

// Runs when play begins. A locked container either disappears whole or, with hideIfLockedInGame
// off, stays greyed and loses just its lock object.
void ContainerSpriteUpdater::HideUpgradeButton() {
    if (upgradeButton) upgradeButton->gameObject()->SetActive(false);
    if (IsLocked()) {
        if (hideIfLockedInGame)
            gameObject()->SetActive(false);
        else if (lockObject)
            lockObject->SetActive(false);
    }
}

}  // namespace Nilo
