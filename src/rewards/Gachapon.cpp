/*
 * Runs the capsule machine from filling the globe to handing over to a prize game. Enabling it
 * builds the capsules; a spin then leads through Pick, Arrive and OpenBall, each started by a
 * timer or by the end of the previous tween, until the play button appears. The capsule picked on
 * the way is kept in chosen_, and the later steps return early if it is gone. The order of
 * upcoming games lives in gameQueue and is written back to the local profile whenever it turns.
 * The build functions at the end lay out the objects whose child order and names the earlier steps
 * rely on.
 */
#include "rewards/Gachapon.h"

#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/Strings.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaponBall.h"
#include "rewards/GachaponGameManager.h"
#include "services/Analytics.h"
#include "ui/ButtonClickSound.h"
#include "ui/GentleGiftboxMovement.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Enums::GachaponGames;

namespace {

// Used when the local profile holds no saved order; from then on ChooseGame rotates and saves it.
const std::vector<GachaponGames> kDefaultQueue{GachaponGames::LuckyBox,    GachaponGames::BalloonPop,
                                               GachaponGames::LuckySpin,   GachaponGames::GrassBelt,
                                               GachaponGames::WishingTree, GachaponGames::ScratchAndWin};

void Sound(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

// Drops every tween registered under this object, so a new movement does not compete with one
// still running.
void StopTweens(GameObject* object) {
    if (object) Tween::KillAll(TweenTarget(object));
}

// Gives null for a missing ball, an index past its last child or a child without a picture, so
// callers need one check only.
Image* PartImage(GameObject* ball, int child) {
    GameObject* part = ball && child < ball->childCount() ? ball->GetChild(child) : nullptr;
    return part ? part->GetComponent<Image>() : nullptr;
}

// A part of the opened capsule slides away by `dy` and fades out.
TweenHandle SlideAway(GameObject* ball, int child, float dy) {
    // The move is relative: a top shell at y 36 sent by 150 ends at 186. The returned handle is
    // the fade's, which waits 0.5 s and runs 0.5 s, so its completion falls together with the end
    // of the one-second slide.
    Image* image = PartImage(ball, child);
    if (!image) return {};
    DOAnchorPosY(*image->rectTransform(), dy, 1).SetRelative();
    return DOFade(*image, 0, 0.5f).SetDelay(0.5f);
}

}  // namespace

// Must leave gameQueue filled, because ChooseGame takes its front without checking for an empty
// queue.
void Gachapon::Awake() {
    if (spin) spin->onClick.AddListener(*this, [this] { Spin(); });
    gameQueue.clear();
    if (const auto& device = App::m_PlayerLocalProfile)
        gameQueue.assign(device->gachaQueueOrder.begin(), device->gachaQueueOrder.end());
    if (gameQueue.empty()) gameQueue.assign(kDefaultQueue.begin(), kDefaultQueue.end());
}

// Puts the machine back to its unspun state each time it is enabled, with fresh capsules and no
// chosen one.
void Gachapon::OnEnable() {
    balls.clear();
    chosen_.Reset();
    if (spin) spin->gameObject()->SetActive(true);
    if (play) play->gameObject()->SetActive(false);
    // The clearing loop below tests childCount, so the children must go at once; a deferred
    // destroy would leave the count unchanged and the loop would not end.
    if (!ballContainer || !_Ball) return;
    while (ballContainer->childCount() > 0) DestroyImmediate(ballContainer->GetChild(0));
    auto manager = GachaponGameManager::Instance();
    // Stands in when there is no manager, so capsules are still built, only without a game or
    // icon.
    const std::vector<GachaponGameObj> none;
    const auto& games = manager ? manager->gachaponGames : none;
    // A working copy that shrinks as places are handed out, so no two capsules share one. With
    // twelve places and ten capsules two stay empty; with fewer places than capsules the loop
    // stops early.
    std::vector<Vec2> free(possiblePositions);
    for (int i = 0; i < BallCount && !free.empty(); ++i) {
        GameObject* object = Instantiate(_Ball, ballContainer.get());
        auto* ball = object->GetComponent<GachaponBall>();
        const int at = Random::Range(0, static_cast<int>(free.size()));
        RectTransform::Of(object)->SetAnchoredPosition(free[at]);
        free.erase(free.begin() + at);
        if (!games.empty()) {
            // The first capsules take the games in list order, so each game is present if there
            // are no more than BallCount. With six games, capsules 0 to 5 show games 0 to 5 and 6
            // to 9 draw at random. Pick's fallback counts on this order.
            const int game =
                i < static_cast<int>(games.size()) ? i : Random::Range(0, static_cast<int>(games.size()));
            ball->Game = games[game];
            if (ball->_Icon) ball->_Icon->SetSprite(Sprite::Load(ball->Game.Icon));
        }
        ball->Tint(Random::Range(0.0f, 360.0f));
        object->transform.localEulerZ = Random::Range(-45.0f, 45.0f);
        balls.emplace_back(RectTransform::Of(object));
        object->SetActive(true);
    }
    if (top) {
        top->gameObject()->SetActive(false);
        DOVirtual::DelayedCall(LidSeconds, [this] {
            if (top) top->gameObject()->SetActive(true);
        }).SetTarget(TweenTarget(this));
    }
}

// Call once per spin, since each call past the scripted boxes turns the queue, and each call logs
// an event. A queue starting LuckyBox, BalloonPop starts with BalloonPop next time and has
// LuckyBox last.
GachaponGames Gachapon::ChooseGame() {
    GachaponGames game;
    if (!GachaponGameManager::PassedFute()) {
        // Without a profile PassedFute is false, so this branch also serves that case and asks for
        // the first box's game.
        game = Config::SettingFunctions::GetGachaGame(
            App::m_PlayerProfile ? App::m_PlayerProfile->_LuckyBox.Opened : 1);
    } else {
        game = gameQueue.front();
        gameQueue.pop_front();
        gameQueue.push_back(game);
        // Saved straight away, so a machine built later carries on from here instead of repeating
        // this game.
        if (const auto& device = App::m_PlayerLocalProfile)
            device->gachaQueueOrder.assign(gameQueue.begin(), gameQueue.end());
    }
    JsonValue properties = JsonValue::object();
    properties["gachagame"] = EnumNames<GachaponGames>::ToName(game);
    Services::Analytics::Analytics::LogEventWithParams("spin_gachapon", std::move(properties));
    return game;
}

void Gachapon::Spin() {
    // The button's own visibility is the guard against a second spin: it is hidden on the next
    // line and OnEnable shows it again.
    if (!spin || !spin->gameObject()->activeSelf()) return;
    spin->gameObject()->SetActive(false);
    Sound(Enums::SoundEffects::GetItem);
    for (const auto& ball : balls)
        if (ball)
            DOShakePosition(ball->gameObject()->transform, 2, Vec3{10, 10, 0}, 10, 90)
                .SetEase(Ease::InOutSine);
    if (topParticles) topParticles->SetActive(true);
    if (top) {
        // The lid is held by a Ref and tested again inside the call, as it may be destroyed during
        // the 0.75 s wait.
        Ref<RectTransform> lid(top.get());
        DOVirtual::DelayedCall(0.75f, [lid] {
            if (!lid) return;
            // From its built place at (0, 440) the lid flies to (-100, 960). It starts at 0.75 s
            // and takes 0.25 s, so it has left just as Pick runs at 1 s, and only then fades.
            DOAnchorPos(*lid, lid->anchoredPosition() + Vec2{-moveAmountX, moveAmountY}, moveDuration)
                .SetEase(Ease::OutQuad);
            DOLocalRotate(lid->gameObject()->transform, 50, moveDuration).SetEase(Ease::OutQuad);
            if (auto* image = lid->GetComponent<Image>()) DOFade(*image, 0, 0.5f).SetDelay(moveDuration);
        }).SetTarget(TweenTarget(this));
    }
    DOVirtual::DelayedCall(PickSeconds, [this] { Pick(); }).SetTarget(TweenTarget(this));
}

// Decides the game first and then looks for a capsule showing it, so what the player sees follows
// the choice and not the other way round.
void Gachapon::Pick() {
    const GachaponGames game = ChooseGame();
    GachaponBall* ball = nullptr;
    for (const auto& rect : balls) {
        auto* candidate = rect ? rect->GetComponent<GachaponBall>() : nullptr;
        if (candidate && candidate->Game.Type == game) {
            ball = candidate;
            break;
        }
    }
    if (!ball && !balls.empty()) {
        auto manager = GachaponGameManager::Instance();
        const int count = manager ? static_cast<int>(manager->gachaponGames.size()) : 1;
        // Limits the draw to the leading capsules, one per game. The lower bound of 1 keeps the
        // range from being empty: with no games listed the index is 0, which is valid because
        // balls was checked above.
        const int index = Random::Range(0, std::max(1, std::min(count, static_cast<int>(balls.size()))));
        ball = balls[index] ? balls[index]->GetComponent<GachaponBall>() : nullptr;
    }
    if (!ball || !ballTarget) {
        Log::Error("Gachapon: no capsule to roll out");
        return;
    }
    chosen_ = ball;
    // The capsule plays the box's game, whichever it showed.
    if (auto manager = GachaponGameManager::Instance())
        if (auto asset = manager->GetGachaponGame(game)) {
            // OpenBall and Play read the game from the capsule later, so a fallback capsule must
            // carry the chosen one from here on.
            ball->Game = *asset;
            if (ball->_Icon) ball->_Icon->SetSprite(Sprite::Load(asset->Icon));
        }
    GameObject* object = ball->gameObject();
    // The shake lasts 2 s and this runs after 1 s, so it is still moving the capsule and would
    // pull against the tweens below.
    StopTweens(object);
    const Vec3 to = ballTarget->gameObject()->transform.position();
    // Steady sideways motion with an accelerating vertical one makes the capsule fall in a curve.
    // Both last one second, and only the vertical one calls Arrive, so it is called once.
    DOMoveX(object->transform, to.x, 1).SetEase(Ease::Linear);
    DOMoveY(object->transform, to.y, 1).SetEase(Ease::InSine).OnComplete([this] { Arrive(); });
    DOLocalRotate(object->transform, 0, 1).SetEase(Ease::InOutSine);
}

void Gachapon::Arrive() {
    GachaponBall* ball = chosen_.get();
    if (!ball || !ballTarget) return;
    if (fade) fade->SetActive(true);
    // Two levels above the target is the machine's root: BallTarget sits in Chute, and Chute in
    // the root.
    GameObject* stage =
        ballTarget->gameObject()->parent() ? ballTarget->gameObject()->parent()->parent() : nullptr;
    if (stage) {
        // Keeps the world position, so the capsule does not jump. Being the last sibling, it is
        // drawn over the fade, which would otherwise darken it too.
        ball->gameObject()->SetParent(stage, true);
        ball->gameObject()->SetAsLastSibling();
    }
    auto* rect = RectTransform::Of(ball->gameObject());
    // Must follow the change of parent, because the anchored height 0 is measured in the new
    // parent.
    DOAnchorPosY(*rect, 0, 1).SetEase(Ease::InOutSine).OnComplete([this] { OpenBall(); });
    DOScale(ball->gameObject()->transform, 2, 0.5f).SetEase(Ease::InQuad);
}

void Gachapon::OpenBall() {
    GachaponBall* ball = chosen_.get();
    if (!ball) return;
    GameObject* object = ball->gameObject();
    // Children are addressed by the order BuildBall creates them: 0 top, 1 bottom, 2 icon, 3 base,
    // 4 inside. The icon is the part left in view once 0, 1 and 3 have slid away.
    if (object->childCount() > 4) object->GetChild(4)->SetActive(true);
    if (title) {
        title->SetActive(true);
        // The text key is built from the enum name in lower case, so LuckyBox asks for
        // gacha_game_luckybox.
        if (auto* text = title->GetComponentInChildren<Text>())
            LocalizationExtensions::SetLocalizedText(
                *text, "gacha_game_" + Strings::ToLower(EnumNames<GachaponGames>::ToName(ball->Game.Type)));
    }
    Sound(Enums::SoundEffects::HappyPop);
    Sound(Enums::SoundEffects::Reward);
    Ref<GameObject> owner(object);
    SlideAway(object, 0, 150).OnComplete([owner] {
        // The check keeps a capsule from getting a second movement component.
        if (owner && !owner->GetComponent<GentleGiftboxMovement>())
            owner->AddComponent<GentleGiftboxMovement>();
    });
    SlideAway(object, 1, -150).OnComplete([this] {
        if (!play) return;
        // Old listeners go first, so one click runs Play once even if the capsule was opened
        // before.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener(*this, [this] { Play(); });
        play->gameObject()->SetActive(true);
    });
    SlideAway(object, 3, -150);
}

// Swaps the machine for the chosen game's screen, or for the prize itself when no template
// matches. Apart from the early return without a chosen capsule, the machine destroys itself at
// the end in every case.
void Gachapon::Play() {
    GachaponBall* ball = chosen_.get();
    if (!ball) return;
    StopTweens(ball->gameObject());
    if (play) play->gameObject()->SetActive(false);
    auto manager = GachaponGameManager::Instance();
    auto controller = UIController::Instance();
    // Without a manager this is only a placeholder iterator; the condition below tests manager
    // first, so it is not compared.
    auto it = manager ? manager->gameTemplates.find(ball->Game.GamePrefab)
                      : decltype(manager->gameTemplates.end()){};
    if (manager && controller && it != manager->gameTemplates.end() && it->second) {
        RectTransform* parent = RectTransform::Of(gameObject()->parent());
        if (GameObject* game = controller->CreateUIPrefab(it->second, Enums::GameState::GachaponGame, parent))
            game->SetActive(true);
    } else if (manager) {
        // A game whose screen the content names wrongly still gives its box's prize.
        Log::Error("Gachapon: no screen \"" + ball->Game.GamePrefab + "\" for the prize game " +
                   EnumNames<GachaponGames>::ToName(ball->Game.Type) + "; its prize is given at once");
        manager->OpenGachaWin(GachaponGameManager::PrizeFor(ball->Game.Type));
    }
    Destroy(gameObject());
}

// The order of the pictures is a contract with OpenBall, which finds them by index. A new picture
// belongs after the last one, or the indexes there must change too.
GameObject* Gachapon::BuildBall(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "Capsule", {}, {150, 150})->gameObject();
    Image* shell = Picture(root, "Top", "ui/gacha_ball_top", {0, 36}, {150, 78});
    Picture(root, "Bottom", "ui/gacha_ball_bottom", {0, -36}, {150, 78});
    Image* icon = Picture(root, "Icon", "ui/item_placeholder", {0, 4}, {84, 84});
    Picture(root, "Base", "ui/gacha_ball_base", {0, -70}, {120, 26});
    Picture(root, "Inside", "ui/glow", {0, 0}, {220, 220})->gameObject()->SetActive(false);
    // Clicks pass through the capsule's pictures to whatever lies beneath.
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* image = root->GetChild(i)->GetComponent<Image>()) image->SetRaycastTarget(false);
    auto* ball = root->AddComponent<GachaponBall>();
    ball->_Renderer = {shell};
    ball->_Icon = icon;
    return root;
}

// Siblings are drawn in the order they are created, so the fade covers the machine while the title
// and buttons stay above it.
GameObject* Gachapon::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "Gachapon", Color::FromBytes(216, 241, 255))->gameObject();
    Picture(root, "Machine", "ui/gacha_machine", {0, -20}, {760, 980});
    GameObject* container = Rect(root, "Balls", {0, 170}, {560, 560})->gameObject();
    GameObject* lid = Picture(root, "Lid", "ui/gacha_lid", {0, 440}, {340, 120})->gameObject();
    lid->SetActive(false);
    GameObject* particles = Picture(root, "Sparkles", "ui/sparkles", {0, 470}, {260, 160})->gameObject();
    particles->GetComponent<Image>()->SetRaycastTarget(false);
    particles->SetActive(false);
    GameObject* chute = Rect(root, "Chute", {0, -300}, {200, 200})->gameObject();
    RectTransform* target = Rect(chute, "BallTarget", {0, 0}, {150, 150});
    Image* fade = Cover(root, "Fade", Color{0.18f, 0.13f, 0.25f, 0.7f});
    fade->gameObject()->SetActive(false);
    GameObject* title = Picture(root, "Title", "ui/title_ribbon", {0, 380}, {760, 130})->gameObject();
    Label(title, "Text", "", 60, {0, 6}, {640, 100});
    title->SetActive(false);
    Button* spin = PushButton(root, "Spin", "ui/button_green", {0, -440}, {420, 130}, " ");
    spin->gameObject()->AddComponent<ButtonClickSound>();
    // Finds the label by path, so the button's name and its Text child must keep matching this
    // string.
    Localize(root->Find("Spin/Text")->GetComponent<Text>(), "gacha_spin");
    // Shares its place with the spin button; the two are not shown together, because Spin hides
    // one long before OpenBall shows the other.
    Button* play = PushButton(root, "Play", "ui/button_green", {0, -440}, {420, 130}, " ");
    play->gameObject()->AddComponent<ButtonClickSound>();
    Localize(root->Find("Play/Text")->GetComponent<Text>(), "generic_play");
    play->gameObject()->SetActive(false);

    auto* machine = root->AddComponent<Gachapon>();
    machine->fade = fade->gameObject();
    machine->topParticles = particles;
    machine->title = title;
    machine->top = RectTransform::Of(lid);
    machine->ballTarget = target;
    machine->spin = spin;
    machine->play = play;
    machine->ballContainer = container;
    // The prefab is the build function itself, which OnEnable instantiates once per capsule.
    machine->_Ball = &BuildBall;
    // Inside the globe, clear of each other.
    machine->possiblePositions = {{-170, 110}, {-20, 170},   {140, 120}, {-200, -40}, {-60, 30},  {90, -10},
                                  {200, -60},  {-140, -170}, {10, -130}, {150, -190}, {-90, 190}, {60, 60}};
    root->AddComponent<UIActivator>();
    // Handed back switched off, so whoever places it decides when it appears.
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
