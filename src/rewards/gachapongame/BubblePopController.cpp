/*
 * Hides three prize icons behind tappable balloons, uncovers them as the balloons pop, then hands
 * the prize to GachaponGameManager. Build makes the objects and fills the fields, Awake loads the
 * prize and hooks up the taps, and each accepted tap then runs Shoot. Shoot counts the tap at once
 * and starts two timed strands: the pop after PopAfter, which takes the next icon from
 * prizesQueue, and the hedgehog's squash, whose completion starts the ending once no balloons are
 * left. One pin and one puff serve all the balloons, so they are moved into place for each use.
 */
#include "rewards/gachapongame/BubblePopController.h"

#include <cmath>

#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/UIActivator.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Culture.h"
#include "platform/system/Strings.h"
#include "rewards/GachaponGameManager.h"
#include "ui/UiBuild.h"

namespace Nilo::GachaponGame::BubblePop {

using namespace engine;

namespace {

// Gives null both for an index outside the list and for an empty Ref, so the lists of balloon
// parts may differ in length and callers need a single test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void BubblePopController::Awake() {
    prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::BalloonPop);
    // Fewer entries than balloons: the rest are blanks, so no balloon is empty.
    while (prize.type.size() < Balloons) {
        // The filler goes into prize itself, so FinishGame receives these acorns too. With one
        // entry loaded, two acorns follow it. Both lists grow together to keep their indexes
        // paired.
        prize.type.emplace_back(Enums::Acorn::Acorn);
        prize.quantity.push_back(1);
    }
    prizesQueue.clear();
    for (int i = 0; i < Balloons; ++i) prizesQueue.push_back(GachaponGameManager::RewardIcon(prize.type[i]));
    // Sized by the buttons present, because Shoot uses this list to reject an index out of range.
    shot_.assign(_Balloons.size(), false);
    for (int i = 0; i < static_cast<int>(_Balloons.size()); ++i) {
        // The balloons start at 0, 0.2 and 0.4 seconds, which keeps their bobbing and the sway of
        // their strings out of step.
        const float delay = 0.2f * static_cast<float>(i);
        if (RectTransform* rect = At(_BalloonRects, i))
            DOAnchorPosY(*rect, 20, 2)
                .SetRelative()
                .SetEase(Ease::InOutFlash)
                .SetLoops(-1, LoopType::Yoyo)
                .SetDelay(delay);
        if (RectTransform* line = At(_BalloonLines, i))
            ExtensionMethods::GentleRotateZTween(line->gameObject()->transform, 2, 2).SetDelay(delay);
        // Only a first filling: the pop replaces it with the front of the queue. If balloon 2 is
        // tapped first, it ends up showing entry 0, not entry 2.
        if (Image* icon = At(_BalloonIcons, i)) icon->SetSprite(Sprite::Load(prizesQueue[i]));
        if (Button* balloon = At(_Balloons, i)) balloon->onClick.AddListener(*this, [this, i] { Shoot(i); });
    }
    if (_Title) LocalizationExtensions::SetLocalizedText(*_Title, "balloon_pop_intro");
}

// The bob loops without end, so it has to be killed. Tweens are looked up by the game object they
// move, which is why the rects and the lines are both gone through.
void BubblePopController::OnDestroy() {
    for (auto* list : {&_BalloonRects, &_BalloonLines})
        for (const auto& rect : *list)
            if (rect) Tween::KillAll(TweenTarget(rect->gameObject()));
}

void BubblePopController::Shoot(int index) {
    if (balloonsLeft <= 0 || index < 0 || index >= static_cast<int>(shot_.size()) || shot_[index]) return;
    // Marked at once: a second tap before it pops spends no second shot.
    shot_[index] = true;
    // Falls at the tap, not at the pop 0.15 seconds later, so a squash begun by an earlier tap may
    // already read 0 when it completes.
    --balloonsLeft;
    if (_Title) {
        if (balloonsLeft == 0)
            DOFade(*_Title, 0, 0.25f);
        else
            LocalizationExtensions::SetLocalizedText(
                *_Title, "balloon_pop_left",
                std::vector<std::string>{"<color=#c65732>" +
                                         Strings::FormatNumber(balloonsLeft, Culture::Invariant()) +
                                         "</color>"});
    }
    RectTransform* balloon = At(_BalloonRects, index);
    if (_Pin && _Hedgehog && balloon) {
        // The pin may still be flying from the last shot or sit under a popped balloon. It returns
        // to the hedgehog first, then goes under the new balloon with its place on screen kept, so
        // {0, 0} below means the balloon's centre and the pin follows the bobbing.
        Tween::KillAll(TweenTarget(_Pin->gameObject()));
        _Pin->gameObject()->SetParent(_Hedgehog->gameObject(), false);
        _Pin->SetAnchoredPosition({0, 0});
        _Pin->gameObject()->SetParent(balloon->gameObject(), true);
        _Pin->gameObject()->SetAsFirstSibling();
        _Pin->gameObject()->SetActive(true);
        const Vec2 from = _Pin->anchoredPosition();
        // The direction from pin to balloon, less 90 degrees in all, so an unturned pin is taken
        // to point up. A pin straight below gives 90 + 90 - 180 = 0; one 420 to the right and 450
        // below gives about 133 + 90 - 180 = 43, a lean to the left.
        const float degrees = std::atan2(-from.y, -from.x) * 180.0f / 3.14159265f + 90;
        _Pin->gameObject()->transform.localEulerZ = degrees - 180;
        // The pop ends this flight after 0.15 of its 0.35 seconds; with OutQuad the pin has by
        // then covered about two thirds of the way.
        DOAnchorPos(*_Pin, {0, 0}, 0.35f).SetEase(Ease::OutQuad);
    }
    if (_SquishyFace) _SquishyFace->SetActive(true);
    if (_Hedgehog) {
        Ref<RectTransform> hedgehog(_Hedgehog.get());
        DOScale(_Hedgehog->gameObject()->transform, Vec3{1, 0.9f, 1}, 0.2f).OnComplete([this, hedgehog] {
            if (_SquishyFace) _SquishyFace->SetActive(false);
            if (hedgehog) DOScale(hedgehog->gameObject()->transform, Vec3{1, 1, 1}, 0.2f);
            // Each squash ends here, and after quick taps more than one can find balloonsLeft at
            // 0. The flag lets only the first of them schedule FinishGame.
            if (balloonsLeft > 0 || ending) return;
            ending = true;
            DOVirtual::DelayedCall(EndSeconds, [this] {
                GachaponGameManager::FinishGame(*gameObject(), prize, FadeSeconds);
            }).SetTarget(TweenTarget(this));
        });
    }
    DOVirtual::DelayedCall(PopAfter, [this, index] {
        if (_Pin) {
            Tween::KillAll(TweenTarget(_Pin->gameObject()));
            _Pin->gameObject()->SetActive(false);
        }
        PopBalloon(index);
        if (!prizesQueue.empty()) {
            if (Image* icon = At(_BalloonIcons, index)) icon->SetSprite(Sprite::Load(prizesQueue.front()));
            prizesQueue.pop_front();
        }
    }).SetTarget(TweenTarget(this));
}

// The balloon is hidden last, because the puff takes its position from it. The prize icon stays in
// view, as it is a sibling of the balloon and not its child.
void BubblePopController::PopBalloon(int index) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Pop);
    SetConfettiColor(index);
    if (Button* balloon = At(_Balloons, index)) balloon->SetInteractable(false);
    RectTransform* rect = At(_BalloonRects, index);
    if (!rect) return;
    if (rect->gameObject()->childCount() > 1)
        if (auto* image = rect->gameObject()->GetChild(1)->GetComponent<Image>()) DOFade(*image, 0, 0.25f);
    if (_Puff) {
        // Centred on the balloon, then moved out to the root with its place kept: left as a child,
        // it would vanish with the balloon below.
        _Puff->gameObject()->SetParent(rect->gameObject(), false);
        _Puff->SetAnchoredPosition({0, 0});
        _Puff->gameObject()->SetActive(true);
        _Puff->gameObject()->SetParent(gameObject(), true);
    }
    rect->gameObject()->SetActive(false);
}

void BubblePopController::SetConfettiColor(int index) {
    // A balloon without a colour entry leaves the puff's tint as it was.
    if (!_Confetti || index < 0 || index >= static_cast<int>(_ConfettiColors.size())) return;
    // The burst starts in the balloon's first colour; the puff carries it.
    _Confetti->SetColor(_ConfettiColors[index].c1.WithAlpha(1));
}

GameObject* BubblePopController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "BalloonPopGame", Color::FromBytes(216, 241, 255))->gameObject();
    root->AddComponent<CanvasGroup>();
    GameObject* ribbon = Picture(root, "Ribbon", "ui/title_ribbon", {0, 440}, {900, 120})->gameObject();
    Text* title = Label(ribbon, "Title", "", 52, {0, 6}, {780, 96});
    // Needed for the colour tag that Shoot puts round the number of shots left.
    title->SetRichText(true);
    const char* looks[] = {"map/balloon_gold", "map/balloon_clover", "map/balloon_rewarded"};
    auto* game = root->AddComponent<BubblePopController>();
    for (int i = 0; i < Balloons; ++i) {
        // Subtracting 1 centres the row: x is -420, 0 and 420.
        const float x = (static_cast<float>(i) - 1) * 420;
        // Behind its balloon, the prize it hides.
        Image* icon = Picture(root, "Prize" + std::to_string(i), "icons/acorn", {x, 120}, {150, 150});
        icon->SetRaycastTarget(false);
        GameObject* holder = Rect(root, "Balloon" + std::to_string(i), {x, 120}, {200, 280})->gameObject();
        Image* line = Picture(holder, "String", "ui/slider_track", {0, -200}, {6, 140});
        line->SetRaycastTarget(false);
        Picture(holder, "Shine", looks[i], {0, 0}, {200, 280})->SetRaycastTarget(false);
        Button* balloon = holder->AddComponent<Button>();
        // This clear image covers the whole holder and takes the taps, since the string and
        // balloon pictures have ray casts off.
        holder->AddComponent<Image>()->SetColor(Color{1, 1, 1, 0});
        game->_Balloons.emplace_back(balloon);
        game->_BalloonRects.emplace_back(RectTransform::Of(holder));
        game->_BalloonLines.emplace_back(line->rectTransform());
        game->_BalloonIcons.emplace_back(icon);
    }
    GameObject* hedgehog = Picture(root, "Hedgehog", "ui/hedgehog", {0, -330}, {260, 200})->gameObject();
    GameObject* face = Picture(hedgehog, "Squish", "ui/sparkles", {70, 30}, {80, 80})->gameObject();
    face->SetActive(false);
    GameObject* pin = Picture(hedgehog, "Pin", "ui/pin", {}, {40, 120})->gameObject();
    pin->GetComponent<Image>()->SetRaycastTarget(false);
    pin->SetActive(false);
    Image* puff = Picture(root, "Puff", "ui/sparkles", {}, {240, 240});
    puff->SetRaycastTarget(false);
    puff->gameObject()->SetActive(false);
    game->_Title = title;
    game->_SquishyFace = face;
    game->_Hedgehog = RectTransform::Of(hedgehog);
    game->_Pin = RectTransform::Of(pin);
    game->_Puff = puff->rectTransform();
    // The puff picture doubles as the confetti, so tinting _Confetti colours the very picture that
    // PopBalloon moves about.
    game->_Confetti = puff;
    // One entry per balloon, in the order of the pictures in looks, because the balloon's index
    // picks the colour.
    game->_ConfettiColors = {{Color::FromBytes(255, 210, 77), Color::FromBytes(229, 154, 30)},
                             {Color::FromBytes(126, 211, 90), Color::FromBytes(62, 154, 60)},
                             {Color::FromBytes(255, 143, 196), Color::FromBytes(204, 79, 143)}};
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::BubblePop
