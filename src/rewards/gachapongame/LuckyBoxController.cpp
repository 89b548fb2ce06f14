/*
 * Lets the player open one of three gifts and shows a prize that does not depend on which gift is
 * picked. Build assembles each gift from child pictures, Awake ties each button to its index, and
 * the first tap goes through OpenGift, which loads the prize, plays the reveal and sets a timer
 * for End. OpenGift reaches the pictures by child number, so it relies on the order in which Build
 * adds them.
 */
#include "rewards/gachapongame/LuckyBoxController.h"

#include <string>
#include <variant>

#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "rewards/GachaponGameManager.h"
#include "ui/GiftBoxShake.h"
#include "ui/UiBuild.h"

namespace Nilo::GachaponGame::LuckyBox {

using namespace engine;

namespace {

constexpr int kGifts = 3;

void Sound(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

// Null for a missing gift or for a child number past the end. The caller then skips that part, and
// the rest of the reveal still runs.
GameObject* Part(Button* gift, int child) {
    GameObject* object = gift ? gift->gameObject() : nullptr;
    return object && child < object->childCount() ? object->GetChild(child) : nullptr;
}

}  // namespace

void LuckyBoxController::Awake() {
    for (int i = 0; i < static_cast<int>(_Gifts.size()); ++i)
        if (Button* gift = _Gifts[i].get())
            gift->onClick.AddListener(*this, [this, i] {
                // Played before OpenGift checks anything, so taps after the first still click
                // although they open nothing.
                Sound(Enums::SoundEffects::ButtonClick);
                OpenGift(i);
            });
}

void LuckyBoxController::OpenGift(int index) {
    if (opened || index < 0 || index >= static_cast<int>(_Gifts.size())) return;
    // Set before the rest, so a second tap can neither load the prize again nor start another End
    // timer.
    opened = true;
    for (const auto& gift : _Gifts)
        if (auto* shake = gift ? gift->GetComponent<GiftBoxShake>() : nullptr) shake->StopAfterNextCycle();
    Sound(Enums::SoundEffects::HappyPop);
    Sound(Enums::SoundEffects::Reward);
    prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::LuckyBox);
    Button* gift = _Gifts[index].get();
    // Just the first entry is pictured, while End hands over the whole prize. With no entries, the
    // placeholder picture from Build stays.
    if (auto* icon = Part(gift, 2) ? Part(gift, 2)->GetComponent<Image>() : nullptr)
        if (!prize.type.empty())
            icon->SetSprite(Sprite::Load(GachaponGameManager::RewardIcon(prize.type[0])));
    // The lid fades out within 0.4 seconds of its 0.5 second rise, so it is gone before it stops
    // moving.
    if (GameObject* lid = Part(gift, 4)) {
        DOAnchorPosY(*RectTransform::Of(lid), 50, 0.5f).SetRelative();
        if (auto* image = lid->GetComponent<Image>()) DOFade(*image, 0, 0.4f);
    }
    for (int child : {1, 2})
        if (GameObject* part = Part(gift, child)) part->SetActive(true);
    DOVirtual::DelayedCall(EndSeconds, [this] { End(); }).SetTarget(TweenTarget(this));
}

void LuckyBoxController::End() {
    GachaponGameManager::FinishGame(*gameObject(), prize, FadeSeconds);
}

GameObject* LuckyBoxController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "LuckyBoxGame", Color::FromBytes(255, 214, 234))->gameObject();
    root->AddComponent<CanvasGroup>();
    GameObject* title = Picture(root, "Ribbon", "ui/title_ribbon", {0, 380}, {860, 130})->gameObject();
    Localize(Label(title, "Title", "", 60, {0, 6}, {740, 100}), "gacha_lucky_box_pick");
    auto* game = root->AddComponent<LuckyBoxController>();
    for (int i = 0; i < kGifts; ++i) {
        // Subtracting 1 centres the row: x is -480, 0 and 480.
        const float x = (static_cast<float>(i) - 1) * 480;
        Button* gift = PushButton(root, "Gift" + std::to_string(i), "ui/giftbox_body", {x, -60}, {320, 300});
        GameObject* object = gift->gameObject();
        // Counting from the tag as 0, the glow is 1, the prize 2, the sparkle 3 and the lid 4. A
        // part inserted among them would shift the numbers OpenGift uses.
        Picture(object, "Tag", "ui/gift_tag", {115, -95}, {80, 80})->SetRaycastTarget(false);
        Image* glow = Picture(object, "Glow", "ui/glow", {0, 120}, {420, 420});
        glow->SetRaycastTarget(false);
        glow->gameObject()->SetActive(false);
        Image* icon = Picture(object, "Prize", "ui/item_placeholder", {0, 150}, {180, 180});
        icon->SetRaycastTarget(false);
        icon->gameObject()->SetActive(false);
        Picture(object, "Sparkle", "ui/sparkles", {-120, 60}, {80, 80})->SetRaycastTarget(false);
        Picture(object, "Lid", "ui/giftbox_lid", {0, 150}, {360, 130})->SetRaycastTarget(false);
        auto* shake = object->AddComponent<GiftBoxShake>();
        shake->giftBoxImage = RectTransform::Of(object);
        // The gifts wait 0, 0.3 and 0.6 seconds, so their shaking does not start together.
        shake->startingDelay = 0.3f * static_cast<float>(i);
        game->_Gifts.emplace_back(gift);
    }
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::LuckyBox
