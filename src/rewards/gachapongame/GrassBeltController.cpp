/*
 * Runs a row of gift boxes to the right as an endless belt and picks one after the player presses
 * stop. Start lays out the row, and Update moves and wraps it every frame until the gear has made
 * two turns after the press. Control then passes through Stopped, which picks a box and slides it
 * to the middle, Bounce, which makes it hop and wobble, and End, which fades the screen and hands
 * over the prize. isScrolling and sliding_ tell Update which stage it is in, and chosen_ carries
 * the picked box from Stopped to Bounce.
 */
#include "rewards/gachapongame/GrassBeltController.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/UIActivator.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "rewards/GachaponGameManager.h"
#include "ui/UiBuild.h"

namespace Nilo::GachaponGame::GrassBelt {

using namespace engine;

namespace {

constexpr int kBoxes = 10;
constexpr float kPanelWidth = 1600;
constexpr float kSpacing = 220;
constexpr float kFadeSeconds = 0.5f;
constexpr float kShared = 0.25f;

void Sound(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

// An empty Ref reads as 0 and is not skipped, so a list of positions keeps the same indexes as the
// boxes.
float X(const Ref<RectTransform>& rect) {
    return rect ? rect->anchoredPosition().x : 0;
}

void SetX(RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

}  // namespace

// Both searches share one pass, and the strict comparisons let the earlier index win a tie. For
// {-140, 80, 300} the answer is 0, though 80 is nearer: the belt runs right, so a box on the left
// reaches the middle by going on in the same direction. A box at exactly 0 does not count as left.
int GrassBeltController::ChooseBox(const std::vector<float>& xs) {
    int best = -1, nearest = -1;
    float bestDistance = std::numeric_limits<float>::max(), nearestDistance = bestDistance;
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        const float distance = std::fabs(xs[i]);
        if (xs[i] < 0 && distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return best >= 0 ? best : nearest;
}

void GrassBeltController::Start() {
    if (stopButton) stopButton->onClick.AddListener(*this, [this] { StopScrolling(); });
    // With a panel 1600 wide and a spacing of 220, ten boxes go to -580, -360 and so on up to
    // 1400, and the separators sit half a gap further on, from -470. Those far beyond the right
    // edge are brought round by the first Wrap.
    const float width = panel ? panel->rect().width : kPanelWidth;
    float x = -width / 2 + spacing;
    for (std::size_t i = 0; i < giftBoxes.size(); ++i, x += spacing) {
        if (giftBoxes[i]) SetX(*giftBoxes[i], x);
        if (i < separators.size() && separators[i]) SetX(*separators[i], x + spacing / 2);
    }
}

void GrassBeltController::Wrap(std::vector<Ref<RectTransform>>& items) const {
    const float right = (panel ? panel->rect().width : kPanelWidth) / 2;
    for (auto& item : items) {
        // An item wraps once its left edge has passed the panel's right edge: in a 1600 wide
        // panel, a 160 wide box goes when x is above 880.
        if (!item || X(item) - item->rect().width / 2 <= right) continue;
        float leftmost = std::numeric_limits<float>::max();
        // Read afresh for each item that wraps, because several may wrap in one call and each must
        // land a gap beyond the last. Ten boxes 220 apart form a loop of 2200, so a box leaving at
        // 890 comes back at -1310.
        for (const auto& other : items) leftmost = std::min(leftmost, X(other));
        SetX(*item, leftmost - spacing);
    }
}

void GrassBeltController::Update() {
    if (isScrolling) {
        for (auto* items : {&giftBoxes, &separators})
            for (auto& item : *items)
                if (item) SetX(*item, X(item) + speed);
    }
    // During the slide the tweens move the items, so no speed is added, but wrapping goes on.
    if (isScrolling || sliding_) {
        Wrap(giftBoxes);
        Wrap(separators);
    }
}

void GrassBeltController::StopScrolling() {
    if (!stopButton || !stopButton->IsInteractable()) return;
    // Makes the check above turn away another press while the gear is still turning.
    stopButton->SetInteractable(false);
    Sound(Enums::SoundEffects::ButtonClick);
    stopButton->onClick.RemoveAllListeners();
    if (!rotate) {
        Stopped();
        return;
    }
    Ref<RectTransform> wheel(rotate.get());
    // Two linear turns of one second each run back to back. isScrolling stays true through both,
    // so the belt keeps moving for about 2 seconds after the press.
    DOLocalRotate(rotate->gameObject()->transform, -360, 1, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .OnComplete([this, wheel] {
            if (!wheel) return;
            DOLocalRotate(wheel->gameObject()->transform, -360, 1, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Stopped(); });
        });
}

void GrassBeltController::Stopped() {
    // Cleared before the slide begins; otherwise Update would go on adding speed to positions that
    // the tweens are moving.
    isScrolling = false;
    std::vector<float> xs;
    for (const auto& box : giftBoxes) xs.push_back(X(box));
    const int index = ChooseBox(xs);
    if (index < 0) {
        End();
        return;
    }
    chosen_ = giftBoxes[index];
    // The whole row shifts by what the chosen box lacks, which keeps the gaps even. A box at -140
    // gives a shift of 140.
    const float by = -X(chosen_);
    sliding_ = true;
    for (auto* items : {&giftBoxes, &separators})
        for (auto& item : *items)
            if (item) DOAnchorPosX(*item, by, SlideSeconds).SetRelative();
    // BounceAfter is slightly longer than SlideSeconds, 1.05 against 1, so the slide has time to
    // end before Bounce kills its tweens.
    DOVirtual::DelayedCall(BounceAfter, [this] { Bounce(); }).SetTarget(TweenTarget(this));
}

void GrassBeltController::Bounce() {
    sliding_ = false;
    for (auto* items : {&giftBoxes, &separators})
        for (auto& item : *items)
            if (item && item != chosen_) Tween::KillAll(TweenTarget(item.get()));
    Sound(Enums::SoundEffects::GetItem);
    if (chosen_) {
        Tween::KillAll(TweenTarget(chosen_.get()));
        // Set outright, so the hop starts from the exact middle whatever the slide left over.
        SetX(*chosen_, 0);
        Transform& box = chosen_->gameObject()->transform;
        DOAnchorPosY(*chosen_, 10, 0.5f).SetRelative().SetEase(Ease::OutSine);
        DOScale(box, 1.1f, 0.5f).SetEase(Ease::OutSine);
        Ref<RectTransform> rect(chosen_.get());
        // The swings start at 0.5, 0.625, 0.75, 0.875 and 1 second, once the hop has reached its
        // top. The last one levels the box and begins the half-second drop, which ends at 1.5,
        // just as PrizeAfter runs out.
        const float turns[] = {10, -10, 10, -10, 0};
        for (int i = 0; i < 5; ++i)
            DOVirtual::DelayedCall(0.5f + 0.125f * static_cast<float>(i), [rect, to = turns[i],
                                                                           last = i == 4] {
                if (!rect) return;
                DOLocalRotate(rect->gameObject()->transform, to, 0.125f).SetEase(Ease::InOutSine);
                if (!last) return;
                DOScale(rect->gameObject()->transform, 1, 0.5f).SetEase(Ease::InSine);
                DOAnchorPosY(*rect, -10, 0.5f).SetRelative().SetEase(Ease::InSine);
            }).SetTarget(TweenTarget(this));
    }
    DOVirtual::DelayedCall(PrizeAfter, [this] { End(); }).SetTarget(TweenTarget(this));
}

void GrassBeltController::End() {
    // Asked for only now, and without regard to which box was picked. The fade's callback captures
    // a copy, since this local is gone by the time it runs.
    const Structs::Prize prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::GrassBelt);
    auto* group = GetComponent<CanvasGroup>();
    if (!group) {
        GachaponGameManager::FinishGame(*gameObject(), prize, kShared);
        return;
    }
    DOFade(*group, 0, kFadeSeconds).SetEase(Ease::Linear).OnComplete([this, prize] {
        GachaponGameManager::FinishGame(*gameObject(), prize, kShared);
    });
}

GameObject* GrassBeltController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "GrassBeltGame", Color::FromBytes(201, 242, 155))->gameObject();
    root->AddComponent<CanvasGroup>();
    GameObject* title = Picture(root, "Ribbon", "ui/title_ribbon", {0, 420}, {760, 120})->gameObject();
    Localize(Label(title, "Title", "", 56, {0, 6}, {640, 96}), "gacha_game_grassbelt");
    Picture(root, "Belt", "ui/grass_belt", {0, 20}, {1700, 300});
    GameObject* view = Rect(root, "Panel", {0, 40}, {kPanelWidth, 280})->gameObject();
    // Clips the boxes at the panel's edges. Wrap moves a box only when it is fully outside, so the
    // jump is not seen.
    view->AddComponent<RectMask2D>();
    auto* game = root->AddComponent<GrassBeltController>();
    game->panel = RectTransform::Of(view);
    game->spacing = kSpacing;
    const char* boxes[] = {"ui/giftbox", "ui/premium_box_body", "ui/mystery_box_body"};
    // Made before the boxes so that the boxes are drawn over them. Start sets only x, so the y of
    // -90 given here stays.
    for (int i = 0; i < kBoxes; ++i) {
        Image* separator =
            Picture(view, "Separator" + std::to_string(i), "ui/grass_tuft", {0, -90}, {60, 60});
        separator->SetRaycastTarget(false);
        game->separators.emplace_back(separator->rectTransform());
    }
    for (int i = 0; i < kBoxes; ++i) {
        // Ten boxes share three pictures in turn, so the first is used four times and the others
        // three times.
        Image* box = Picture(view, "Box" + std::to_string(i), boxes[i % 3], {0, 0}, {160, 160});
        box->SetRaycastTarget(false);
        game->giftBoxes.emplace_back(box->rectTransform());
    }
    Picture(root, "Marker", "ui/wheel_pointer", {0, 230}, {90, 90})->SetRaycastTarget(false);
    Image* gear = Picture(root, "Gear", "ui/wheel_disc", {-600, -330}, {160, 160});
    gear->SetRaycastTarget(false);
    game->rotate = gear->rectTransform();
    game->stopButton = PushButton(root, "Stop", "ui/button_green", {0, -330}, {420, 130}, " ");
    // The path has to match the name given to the button just above, as the result is used without
    // a check.
    Localize(root->Find("Stop/Text")->GetComponent<Text>(), "gacha_stop");
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::GrassBelt
