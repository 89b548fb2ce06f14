/*
 * Runs one round from countdown to result. StartGame counts down and sets started; from then on
 * Update sinks _Mover and speeds it up with the score. A press goes to Tile::SelectTile, which
 * reports back through TileSelected or UntileSelected, and the third tile picked decides the
 * triple. A match is handed to TileManager to clear and close up, while a mismatch deselects its
 * tiles. Die sets dead, which stops both movement and selection, and one second later the round is
 * reported as completed.
 */
#include "actiongames/tilematch/Controller.h"

#include <algorithm>
#include <string>

#include "actiongames/tilematch/Tile.h"
#include "actiongames/tilematch/TileManager.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/system/Log.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"

namespace Nilo::BonusGames::TileMatch {

using namespace engine;

namespace {

TweenHandle Tint(Tile& tile, Color to, float seconds) {
    if (!tile.spriteRenderer) return {};
    return Tween::To(
        tile.spriteRenderer, [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; }, to, seconds);
}

}  // namespace

// The event is static and outlives the scene, so listeners of an earlier round are dropped here.
// Whoever listens to this round must subscribe after this point.
void Controller::Awake() {
    inst = Ref<Controller>(this);
    spd = initSpeed;
    tilesDestroyed.Clear();
}

void Controller::OnDestroy() {
    // Another controller may already have registered itself, and its reference must stay.
    if (inst.get() == this) inst.Reset();
}

void Controller::Start() {
    if (_Score) _Score->gameObject()->SetActive(false);
    if (_Countdown) _Countdown->gameObject()->SetActive(false);
    // With the guide up the game waits for it to close.
    if (!_Guide || !_Guide->activeInHierarchy()) StartGame();
}

void Controller::StartGame() {
    // Start and the closing guide can both get here. A running timer or a started game makes the
    // second call do nothing.
    if (started || countdownTimer_.IsActive()) return;
    if (_Countdown) {
        _Countdown->gameObject()->SetActive(true);
        _Countdown->SetText(std::to_string(countdown));
    }
    countdownTimer_ = DOVirtual::DelayedCall(1, [self = Ref<Controller>(this)] {
                          if (self) self->CountdownStep();
                      }).SetTarget(this);
}

void Controller::CountdownStep() {
    --countdown;
    // With countdown at 3 the text shows 3 at once, then 2, 1 and 0 a second apart. The fourth
    // step reaches -1, so play begins four seconds after StartGame.
    if (countdown <= -1) {
        if (_Countdown) {
            _Countdown->SetText("0");
            Ref<Text> text = _Countdown;
            DOFade(*_Countdown, 0, 0.25f).SetEase(Ease::Linear).SetTarget(this).OnComplete([text] {
                if (text) text->gameObject()->SetActive(false);
            });
        }
        ShowScore();
        started = true;
        return;
    }
    if (_Countdown) {
        _Countdown->SetText(std::to_string(countdown));
        DOPunchScale(_Countdown->transform(), {0.1f, 0.1f, 0.1f}, 1, 1, 1).SetEase(Ease::InOutSine);
    }
    countdownTimer_ = DOVirtual::DelayedCall(1, [self = Ref<Controller>(this)] {
                          if (self) self->CountdownStep();
                      }).SetTarget(this);
}

void Controller::ShowScore() {
    if (!_Score) return;
    _Score->gameObject()->SetActive(true);
    _Score->SetText(std::to_string(score));
}

void Controller::PressTiles() {
    // Runs before the start and after the end as well; Tile::SelectTile does the refusing in those
    // states.
    if (!Input::GetPointerDown()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 p = Input::pointerPosition();
    // A press on a button is the button's.
    for (const RaycastResult& hit : EventSystem::RaycastAll(p))
        if (hit.gameObject && hit.gameObject->GetComponentInParent<Button>()) return;
    // Tile colliders lie in world space, so the screen point is converted before the lookup.
    const Vec2 world = camera->ScreenToWorldPoint({p.x, p.y, 0}).xy();
    if (Collider2D* collider = Physics2D::OverlapPoint(world))
        if (auto* tile = collider->gameObject()->GetComponent<Tile>()) tile->SelectTile();
}

void Controller::Update() {
    PressTiles();
    if (!started || dead) return;
    const float dt = Time::deltaTime();
    if (_Mover) {
        Vec3 p = _Mover->transform.localPosition;
        p.y -= spd * dt;
        _Mover->transform.localPosition = p;
    }
    // Once a frame, so the ramp follows the frame rate.
    if (score >= kRampScore && spd < kTopSpeed) spd += kSpeedStep;
    // The score grows by threes, so the line first climbs at 51. From its starting height of -8 it
    // needs about 100 seconds at 0.05 a second to reach -3.
    if (score > kLineScore && _Line && _Line->transform.position().y < kLineTop) {
        Vec3 p = _Line->transform.position();
        p.y += kLineSpeed * dt;
        _Line->transform.SetPosition(p);
    }
}

void Controller::TileSelected(Tile& tile) {
    tilesSelected.emplace_back(&tile);
    // One or two picks just wait. The list is emptied at three, so it never grows past that.
    if (tilesSelected.size() != 3) return;
    // The three are taken out of the selection before anything deselects them.
    std::vector<Ref<Tile>> three;
    three.swap(tilesSelected);
    // Tiles match by icon index, not by sprite. An entry whose tile is gone fails the test, so the
    // loop for a match can use its tiles unchecked.
    const bool same = std::all_of(three.begin(), three.end(), [&](const Ref<Tile>& t) {
        return t && three[0] && t->_MainIcon.index == three[0]->_MainIcon.index;
    });
    if (same) {
        for (auto& t : three) {
            // RemoveAndShiftTiles finds the tiles to clear by this mark, so it has to be set
            // before the board is called.
            t->isMatched = true;
            t->KillTween();
        }
        if (auto* board = TileManager::inst.get()) {
            // The first call rearranges the grid and the second sends the tiles to their new
            // cells, so the order matters.
            board->RemoveAndShiftTiles();
            board->UpdateGrid();
        }
        // Listeners run before the points are added and still see the old score.
        tilesDestroyed.Raise();
        score += 3;
        ShowScore();
        return;
    }
    for (auto& t : three) {
        if (!t) continue;
        DOPunchRotation(t->transform(), 10, 0.5f, 10, 1);
        // SelectTile is a toggle: on a selected tile it clears the flag, fades the tint to white
        // and calls UntileSelected, which no longer finds the tile in the list.
        if (t->selected) t->SelectTile();
    }
}

void Controller::UntileSelected(Tile& tile) {
    std::erase_if(tilesSelected, [&](const Ref<Tile>& t) { return !t || t.get() == &tile; });
}

void Controller::Die(Tile* touching) {
    // Several tiles may touch the line; only the first ends the round.
    if (dead) return;
    if (_back) _back->gameObject()->SetActive(false);
    std::erase_if(tilesSelected, [](const Ref<Tile>& t) { return !t; });
    for (auto& t : tilesSelected) {
        // Deselected by hand, because SelectTile would call UntileSelected and erase from the list
        // this loop is walking.
        t->KillTween();
        t->selected = false;
        t->t = Tint(*t, Color::white(), 0.25f).SetTarget(t.get());
    }
    tilesSelected.clear();
    dead = true;
    bottomTiles.clear();
    if (touching) {
        if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Lose);
        // The touching tile may have been selected and be fading to white from the loop above;
        // that tween is stopped so two do not fight over one color.
        touching->KillTween();
        touching->t = Tint(*touching, Color::FromBytes(230, 130, 130), 0.5f)
                          .SetLoops(5, LoopType::Yoyo)
                          .SetEase(Ease::InOutSine)
                          .SetTarget(touching);
    }
    Ref<Controller> self(this);
    DOVirtual::DelayedCall(
        1,
        [self] {
            if (!self) return;
            UserFunctions::UserCompletedGame(
                std::monostate{},
                [self] {
                    // The answer may come after the scene has gone, so both the controller and the
                    // popup are checked again.
                    if (!self || !ReferenceHolder::Instance() ||
                        !ReferenceHolder::Instance()->_LevelCompletePopup)
                        return;
                    // If the popup does not open, the player is taken back to the hub instead of
                    // staying on a finished board.
                    if (!WordConnect::LevelCompletePopup::OpenTileMatch(self->levelCompleteCanvas.get()))
                        self->GoBack();
                },
                Ref<Object>(self.get()));
        },
        true)
        .SetTarget(this);
}

void Controller::GoBack() {
    if (auto controller = UIController::Instance())
        controller->LoadMapGameSelector();
    else
        Log::Warning("Tile match: there is no hub to go back to");
}

}  // namespace Nilo::BonusGames::TileMatch
