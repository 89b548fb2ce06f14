/*
 * Runs a sixteen-card scratch game whose prize is settled before a card is touched. Awake takes
 * the prize and fills a shuffled pool of icons; CardScratched draws from that pool for a card,
 * while the card's ScratchCardProgress counts it as started through IncrementScratched. The
 * sixteenth start ends the game: input stops, the covers are cleared and, after a delay, the whole
 * prize goes to GachaponGameManager. Build wires cards, icons, watchers, paw and sound together,
 * and has to finish before Awake reads them.
 */
#include "rewards/gachapongame/ScratchAndWinController.h"

#include <algorithm>
#include <variant>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "platform/engine/Input.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/system/Random.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaponGameManager.h"
#include "ui/UiBuild.h"

namespace Nilo::GachaponGame::ScratchAndWin {

using namespace engine;

// --- Paw ---

void Paw::Start() {
    if (!rectTransform) rectTransform = RectTransform::Of(gameObject());
    // The home position for MoveBack, so it has to be read before the first drag moves the paw.
    if (rectTransform) initPos = rectTransform->anchoredPosition();
}

void Paw::KillTween() {
    t.Kill();
    t = {};
}

void Paw::MoveBack() {
    // A return still running is dropped first, so that two tweens do not pull on the paw at once.
    KillTween();
    if (rectTransform) t = DOAnchorPos(*rectTransform, initPos, BackSeconds).SetTarget(TweenTarget(this));
}

void Paw::HidePaw() {
    // Set before the move back: Update then ignores the pointer, and a finger still down cannot
    // drag the paw away again.
    hiding = true;
    MoveBack();
}

void Paw::Update() {
    if (hiding || !rectTransform) return;
    // A new touch ends the return, or the tween would go on pulling against the finger.
    if (Input::GetPointerDown()) KillTween();
    if (Input::GetPointer()) {
        reset = false;
        RectTransform* parent = rectTransform->parentRect();
        Vec2 local;
        // A local x of 400 is held at 305, and an x of -400 at -315. If the point cannot be
        // converted, the paw stays where it is.
        if (parent && parent->ScreenPointToLocalPoint(Input::pointerPosition(), local))
            rectTransform->SetAnchoredPosition(
                {std::clamp(local.x, minX, maxX), std::clamp(local.y, minY, maxY)});
        return;
    }
    // The flag lets the return start once per lift; without it MoveBack would restart the tween on
    // every frame the finger is up.
    if (!reset) {
        reset = true;
        MoveBack();
    }
}

// --- ScratchCardProgress ---

void ScratchCardProgress::Start() {
    if (!manager) return;
    listener_ =
        manager->onProgress.AddListener(*this, [this](float progress) { OnScratchProgress(progress); });
}

void ScratchCardProgress::OnScratchProgress(float progress) {
    if (progress <= 0 || !manager) return;
    // Once: the card now counts as started, whatever more is rubbed off it.
    Ref<ScratchCard> card = manager;
    // Removed before the count, because the sixteenth card makes IncrementScratched fill the
    // started cards, this one among them, and a progress report from that must not count again.
    card->onProgress.RemoveListener(listener_);
    if (controller) controller->IncrementScratched(*card);
}

// --- ScratchAndWinController ---

std::string ScratchAndWinController::GetSpriteForEnumType(const Structs::RewardKind& kind) {
    if (std::holds_alternative<Enums::Songs>(kind) || std::holds_alternative<Enums::Currency>(kind))
        return GachaponGameManager::RewardIcon(kind);
    // Other kinds have no picture; CardScratched hides the icon when it gets the empty name.
    return {};
}

std::string ScratchAndWinController::GetRandomNonWinningIcon() {
    auto registry = ReferenceHolder::Instance();
    return registry ? registry->_AcornIcon : std::string("icons/acorn");
}

void ScratchAndWinController::InitializeUnusedIcons(const Structs::Prize& drawn) {
    unusedIcons.clear();
    for (const auto& kind : drawn.type) {
        const std::string icon = GetSpriteForEnumType(kind);
        // Each entry goes in twice, so a prize of three gives six icons and two acorns make up the
        // eight. More than four entries give a pool above PoolSize with no acorns added.
        unusedIcons.push_back(icon);
        unusedIcons.push_back(icon);
    }
    while (static_cast<int>(unusedIcons.size()) < PoolSize) unusedIcons.push_back(GetRandomNonWinningIcon());
    // Fisher-Yates shuffle from the end: with eight icons, i runs from 7 down to 1 and swaps with
    // a place from 0 to i.
    for (int i = static_cast<int>(unusedIcons.size()) - 1; i > 0; --i)
        std::swap(unusedIcons[static_cast<std::size_t>(i)],
                  unusedIcons[static_cast<std::size_t>(Random::Range(0, i + 1))]);
}

void ScratchAndWinController::Awake() {
    prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::ScratchAndWin);
    for (int i = 0; i < static_cast<int>(_ScratchCardManagers.size()); ++i)
        if (ScratchCard* card = _ScratchCardManagers[i].get())
            card->onScratched.AddListener(*this, [this, i] { CardScratched(i); });
    InitializeUnusedIcons(prize);
    if (_ScratchAudio && App::m_PlayerProfile)
        _ScratchAudio->SetVolume(_ScratchAudio->volume() * math::Clamp01(App::m_PlayerProfile->_SFXVolume));
}

void ScratchAndWinController::Update() {
    if (!_ScratchAudio) return;
    if (Input::GetPointerDown()) _ScratchAudio->Play();
    if (Input::GetPointerUp()) _ScratchAudio->Stop();
}

std::string ScratchAndWinController::ChooseIconForCard(int /*index*/) {
    if (unusedIcons.empty() || maxScratch - curScratch < static_cast<int>(unusedIcons.size()))
        return GetRandomNonWinningIcon();
    // An icon leaves the pool when drawn, so a pool of eight is spent after eight draws and later
    // cards show acorns.
    const int at = Random::Range(0, static_cast<int>(unusedIcons.size()));
    std::string icon = unusedIcons[static_cast<std::size_t>(at)];
    unusedIcons.erase(unusedIcons.begin() + at);
    return icon;
}

void ScratchAndWinController::CardScratched(int index) {
    if (index < 0 || index >= static_cast<int>(_Icons.size()) || !_Icons[index]) return;
    Image* icon = _Icons[index].get();
    const std::string sprite = ChooseIconForCard(index);
    icon->SetSprite(Sprite::Load(sprite));
    // An entry without a picture leaves the card bare rather than a plain patch.
    icon->gameObject()->SetActive(!sprite.empty());
}

void ScratchAndWinController::TurnOffAllScratchManagers() {
    for (const auto& card : _ScratchCardManagers) {
        if (!card) continue;
        const bool started = std::find(managers.begin(), managers.end(), card) != managers.end();
        if (!started) card->SetInputEnabled(false);
    }
}

void ScratchAndWinController::IncrementScratched(ScratchCard& card) {
    // Once the end has begun, a late start must not schedule FinishGame a second time.
    if (ending_) return;
    managers.emplace_back(&card);
    ++curScratch;
    if (curScratch < maxScratch) return;
    ending_ = true;
    TurnOffAllScratchManagers();
    if (_Paw) _Paw->HidePaw();
    for (const auto& started : managers)
        if (started) {
            started->SetInputEnabled(false);
            started->Fill();
        }
    if (_ScratchAudio) _ScratchAudio->Stop();
    DOVirtual::DelayedCall(EndSeconds, [this] {
        GachaponGameManager::FinishGame(*gameObject(), prize, FadeSeconds);
    }).SetTarget(TweenTarget(this));
}

GameObject* ScratchAndWinController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "ScratchAndWinGame", Color::FromBytes(255, 241, 214))->gameObject();
    root->AddComponent<CanvasGroup>();
    Picture(root, "Backdrop", "scratch_and_win/backdrop", {}, {1920, 1080})->SetRaycastTarget(false);
    Picture(root, "Board", "scratch_and_win/board", {0, -20}, {720, 900})->SetRaycastTarget(false);
    GameObject* ribbon = Picture(root, "Ribbon", "ui/title_ribbon", {0, 470}, {900, 120})->gameObject();
    Text* title = Label(ribbon, "Title", "", 52, {0, 6}, {780, 96});
    Localize(title, "scratch_and_win_intro");
    ShrinkToFit(title, 40);
    auto* game = root->AddComponent<ScratchAndWinController>();
    constexpr int kColumns = 4;
    const Vec2 cardSize{150, 190};
    const float gap = 14;
    for (int i = 0; i < maxScratch; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        // Centres the four by four grid on the board at y -20. Card 5 is column 1, row 1: x = -0.5
        // * 164 = -82 and y = -20 + 0.5 * 204 = 82.
        const Vec2 at{(static_cast<float>(column) - 1.5f) * (cardSize.x + gap),
                      -20 + (1.5f - static_cast<float>(row)) * (cardSize.y + gap)};
        GameObject* slot =
            Picture(root, "Card" + std::to_string(i), "scratch_and_win/card", at, cardSize)->gameObject();
        slot->GetComponent<Image>()->SetRaycastTarget(false);
        Image* icon = Picture(slot, "Icon", "icons/acorn", {0, 0}, {110, 110});
        icon->SetRaycastTarget(false);
        // Hidden until CardScratched has chosen the picture; the acorn is a placeholder.
        icon->gameObject()->SetActive(false);
        auto* cover =
            Rect(slot, "Cover", {0, 0}, cardSize - Vec2{16, 16})->gameObject()->AddComponent<ScratchCard>();
        cover->SetSprite(Sprite::Load("scratch_and_win/cover"));
        // A cover of 134 by 174 units over 34 by 44 keeps the cells close to square, about 4 units
        // a side.
        cover->SetGrid(34, 44);
        cover->SetBrushRadius(22);
        auto* watch = slot->AddComponent<ScratchCardProgress>();
        watch->controller = game;
        watch->manager = cover;
        // Both lists grow in the same pass, which keeps card i and icon i on the same slot, as the
        // index passed to CardScratched requires.
        game->_ScratchCardManagers.emplace_back(cover);
        game->_Icons.emplace_back(icon);
    }
    Image* paw = Picture(root, "Paw", "scratch_and_win/paw", {560, -330}, {170, 170});
    paw->SetRaycastTarget(false);
    auto* follow = paw->gameObject()->AddComponent<Paw>();
    follow->rectTransform = paw->rectTransform();
    game->_Paw = follow;
    auto* audio = root->AddComponent<AudioSource>();
    audio->SetClip("sounds/scratch");
    audio->loop = true;
    audio->playOnAwake = false;
    game->_ScratchAudio = audio;
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::ScratchAndWin
