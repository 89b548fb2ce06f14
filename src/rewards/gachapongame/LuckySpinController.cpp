/*
 * Gives the player a fixed number of wheel spins whose results are settled before the first one.
 * Start runs StartUp, where AssignPrizes loads the prize, puts its entries on random segments and
 * fills the remaining segments with decoys. Each Spin takes the next segment through
 * CalculateTargetAngle and turns the disc to it; Stopped then marks the segment, shows its icon in
 * the side row and, after the last spin, hands over the prize. winSegment carries the result from
 * Spin to Stopped, and the button stays off in between so that spins cannot overlap.
 */
#include "rewards/gachapongame/LuckySpinController.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "rewards/GachaponGameManager.h"
#include "ui/UiBuild.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace Nilo::GachaponGame::LuckySpin {

using namespace engine;
using Enums::Currency;

namespace {

constexpr float kIconRadius = 215;

void Sound(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

// All the conditions must hold: a profile with firstGacha set, no PENCIL or PAINTBRUSH held, and
// no first collection started. A missing profile gives false, whereas a missing CollectionsManager
// counts as nothing started.
bool FirstPrizeGameOfANewPlayer() {
    const auto& device = App::m_PlayerLocalProfile;
    if (!device || !device->firstGacha) return false;
    if (EconomyFunctionsLocal::GetCurrency(Currency::PENCIL) > 0 ||
        EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH) > 0)
        return false;
    auto books = CollectionsManager::Instance();
    return !books || !books->IsFirstCollectionStarted();
}

}  // namespace

void LuckySpinController::Start() {
    StartRoutine(StartUp());
}

Routine LuckySpinController::StartUp() {
    if (spinButton) spinButton->onClick.AddListener(*this, [this] { Spin(); });
    totalSegments = 8;
    AssignPrizes();
    co_await EndOfFrame();
    co_await EndOfFrame();
}

void LuckySpinController::AssignPrizes() {
    prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::LuckySpin);
    // Replaces the whole prize, so it has to come before the padding and placing below. FinishGame
    // later receives this same replaced prize.
    if (FirstPrizeGameOfANewPlayer()) prize = Config::Settings::ExistingUserGachaPrizes;
    while (prize.type.size() < Spins) {
        // Each spin needs an entry to land on, so a short prize is filled up with single acorns,
        // which stay in the prize passed to FinishGame.
        prize.type.emplace_back(Enums::Acorn::Acorn);
        prize.quantity.push_back(1);
    }
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(_Icons.size()); ++i) free.push_back(i);
    winningSegments.clear();
    assignedSprites.clear();
    for (const auto& kind : prize.type) {
        if (free.empty()) break;
        // Drawing from the free list gives each entry its own segment. Once 5 has been drawn from
        // 0 to 7 and removed, position 5 holds segment 6, so no segment comes up twice.
        const int at = Random::Range(0, static_cast<int>(free.size()));
        const int segment = free[at];
        free.erase(free.begin() + at);
        // Kept in entry order: the first spin lands on the first entry, the second on the next.
        winningSegments.push_back(segment);
        const std::string sprite = GachaponGameManager::RewardIcon(kind);
        if (_Icons[segment]) _Icons[segment]->SetSprite(Sprite::Load(sprite));
        assignedSprites.push_back(sprite);
    }
    // The decoys come last because GetRandomSprite avoids the sprites gathered in assignedSprites
    // above.
    for (int segment : free)
        if (_Icons[segment]) _Icons[segment]->SetSprite(Sprite::Load(GetRandomSprite()));
    // Cancels the tilt of the section: section 2 is turned by -90, so its icon gets 90 and stands
    // upright while the disc is at 0.
    for (int i = 0; i < static_cast<int>(_Icons.size()) && i < static_cast<int>(_Sections.size()); ++i)
        if (_Icons[i] && _Sections[i])
            _Icons[i]->gameObject()->transform.localEulerZ =
                -_Sections[i]->gameObject()->transform.localEulerZ;
}

std::string LuckySpinController::GetRandomSprite() const {
    auto registry = ReferenceHolder::Instance();
    const std::vector<std::string> none;
    const auto& icons = registry ? registry->_NoteIcons : none;
    const std::string acorn = registry ? registry->_AcornIcon : std::string();
    std::vector<std::string> candidates;
    // The acorn can enter the list twice, for the first and the last icon. With five icons and
    // none of them a prize, it is two of five candidates, so it comes up in about 0.3 + 0.7 * 0.4
    // = 58% of calls.
    if (Random::value() < 0.7f) {
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Silver notes and tickets are no decoys: an acorn stands in for them.
            const std::string& icon = i == 0 || i + 1 == icons.size() ? acorn : icons[i];
            if (std::find(assignedSprites.begin(), assignedSprites.end(), icon) == assignedSprites.end())
                candidates.push_back(icon);
        }
    } else {
        candidates = {acorn};
    }
    // If the prizes already use up the whole list, the filter leaves nothing and a repeat is
    // accepted. With no icons at all, the acorn is returned.
    if (candidates.empty()) candidates = icons;
    if (candidates.empty()) return acorn;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

// Removes the segment it uses, so each call moves on to the next entry; an empty list gives
// segment 0. Segment 3 gives 360 - 45 * 3 = 225, and the turn to -225 - 1800 = -2025 leaves the
// disc at 135, which is 3 * 45. totalSegments is the divisor and must be set first.
int LuckySpinController::CalculateTargetAngle() {
    winSegment = winningSegments.empty() ? 0 : winningSegments.front();
    if (!winningSegments.empty()) winningSegments.erase(winningSegments.begin());
    return 360 - (360 / totalSegments) * winSegment;
}

void LuckySpinController::Spin() {
    if (spinCount >= Spins) {
        Log::Warning("Cannot spin more than 3 times");
        return;
    }
    if (!spinButton || !spinButton->IsInteractable() || !toSpin) return;
    // The last spin hides the button at once; after the earlier ones Stopped turns it on again.
    if (spinCount == Spins - 1) spinButton->gameObject()->SetActive(false);
    Sound(Enums::SoundEffects::ButtonClick);
    spinButton->SetInteractable(false);
    ++spinCount;
    targetAngle = CalculateTargetAngle();
    // A turn beyond 360 degrees starts from the stored angle: start from the visible one.
    Transform& disc = toSpin->gameObject()->transform;
    // A disc resting at -2025 is stored as 135. The next target for segment 1, -2115, is then 2250
    // degrees away, while from -2025 it would be a mere 90.
    float start = std::fmod(disc.localEulerZ, 360.0f);
    if (start < 0) start += 360.0f;
    disc.localEulerZ = start;
    // The extra 1800 is five full turns, which lengthens the spin without changing where it ends.
    DOLocalRotate(disc, -static_cast<float>(targetAngle) - 1800, spinTime, RotateMode::FastBeyond360)
        .SetEase(Ease::OutCirc)
        .OnComplete([this] { Stopped(); });
}

void LuckySpinController::Stopped() {
    if (spinButton) spinButton->SetInteractable(true);
    if (_Triangle && winSegment < static_cast<int>(_Sections.size()) && _Sections[winSegment])
        if (GameObject* marker = _Triangle(_Sections[winSegment]->gameObject())) marker->SetActive(true);
    // _BoxIcons holds three placeholders followed by three prize slots. Spin 1 shows item 3 and
    // hides item 0; spin 3 shows item 5 and hides item 2.
    const int slot = spinCount + 2, placeholder = spinCount - 1;
    if (slot < static_cast<int>(_BoxIcons.size()) && _BoxIcons[slot]) {
        if (auto* image = _BoxIcons[slot]->GetComponent<Image>())
            if (winSegment < static_cast<int>(_Icons.size()) && _Icons[winSegment])
                image->SetSprite(_Icons[winSegment]->sprite());
        _BoxIcons[slot]->SetActive(true);
    }
    if (placeholder >= 0 && placeholder < static_cast<int>(_BoxIcons.size()) && _BoxIcons[placeholder])
        _BoxIcons[placeholder]->SetActive(false);
    Sound(Enums::SoundEffects::Pop);
    Sound(Enums::SoundEffects::Reward);
    if (spinCount < Spins) return;
    // The wait keeps the last prize in view before FinishGame is called.
    DOVirtual::DelayedCall(EndSeconds, [this] {
        GachaponGameManager::FinishGame(*gameObject(), prize, FadeSeconds);
    }).SetTarget(TweenTarget(this));
}

GameObject* LuckySpinController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "LuckySpinGame", Color::FromBytes(232, 221, 255))->gameObject();
    root->AddComponent<CanvasGroup>();
    GameObject* title = Picture(root, "Ribbon", "ui/title_ribbon", {0, 440}, {760, 120})->gameObject();
    Localize(Label(title, "Title", "", 56, {0, 6}, {640, 96}), "gacha_game_luckyspin");
    GameObject* wheel = Rect(root, "Wheel", {0, 40}, {640, 640})->gameObject();
    GameObject* disc = Picture(wheel, "Disc", "ui/wheel_disc", {}, {600, 600})->gameObject();
    auto* game = root->AddComponent<LuckySpinController>();
    game->toSpin = RectTransform::Of(disc);
    for (int s = 0; s < 8; ++s) {
        // Segment s sits s eighths clockwise from the top, so a disc turned to 45·s shows it there.
        const float rad = static_cast<float>(s) * 45.0f * 3.14159265f / 180.0f;
        // Sine for x and cosine for y start at the top and go clockwise: section 2 lies at (215,
        // 0), on the right.
        auto* section = Rect(disc, "Section" + std::to_string(s),
                             {kIconRadius * std::sin(rad), kIconRadius * std::cos(rad)}, {150, 150});
        // Turned to match its place on the disc, so its own up direction points away from the
        // centre and the winner marker at y = 80 lands on the outer side.
        section->gameObject()->transform.localEulerZ = -45.0f * static_cast<float>(s);
        Image* icon = Picture(section->gameObject(), "Icon", "icons/acorn", {0, 0}, {96, 96});
        icon->SetRaycastTarget(false);
        game->_Sections.emplace_back(section);
        game->_Icons.emplace_back(icon);
    }
    // A child of the wheel and not of the disc, so it stays at the top while the disc turns.
    Picture(wheel, "Pointer", "ui/wheel_pointer", {0, 300}, {110, 110});
    // Kept as a function because the marker's parent is known only when a spin stops.
    game->_Triangle = [](GameObject* under) {
        GameObject* marker =
            UiBuild::Picture(under, "Winner", "ui/wheel_pointer", {0, 80}, {60, 60})->gameObject();
        marker->transform.localEulerZ = 180;
        return marker;
    };
    // Under the wheel, the three prizes as they are won.
    GameObject* row = Rect(root, "Won", {-620, 40}, {200, 620})->gameObject();
    std::vector<Ref<GameObject>> placeholders, slots;
    for (int i = 0; i < Spins; ++i) {
        // Placeholder and prize share one spot, at y 200, 0 or -200, so swapping which is active
        // replaces one with the other in place.
        const Vec2 at{0, 200 - 200.0f * static_cast<float>(i)};
        placeholders.emplace_back(
            Picture(row, "Waiting" + std::to_string(i), "ui/mystery_back", at, {150, 150})->gameObject());
        GameObject* slot =
            Picture(row, "Prize" + std::to_string(i), "icons/acorn", at, {130, 130})->gameObject();
        slot->SetActive(false);
        slots.emplace_back(slot);
    }
    // The placeholders must come first, since Stopped finds both kinds by their position in this
    // list.
    game->_BoxIcons = placeholders;
    game->_BoxIcons.insert(game->_BoxIcons.end(), slots.begin(), slots.end());
    game->spinButton = PushButton(root, "Spin", "ui/button_green", {0, -420}, {420, 130}, " ");
    // The path has to match the button's name above, as the result is used without a check.
    Localize(root->Find("Spin/Text")->GetComponent<Text>(), "gacha_spin");
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::LuckySpin
