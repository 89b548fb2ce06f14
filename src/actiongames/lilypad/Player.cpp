/*
 * Drives the frog from the first bounce to the win, the loss or the continue. Update steers
 * sideways by pointer and works out whether the frog is falling; the collision code uses that to
 * accept a landing and calls Jump for the next bounce. The flags completed and dead close off the
 * paths against each other: once one is set, landings, the finish and a second death are ignored.
 * Continue runs Reset, which undoes what Die and Finish changed, before it places the frog again.
 * Delayed steps hold a Ref to the frog and test it before use.
 */
#include "actiongames/lilypad/Player.h"

#include <cmath>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/LilypadEnemies.h"
#include "actiongames/lilypad/SimpleCamera.h"
#include "actiongames/sling/ObjectHolder.h"
#include "app/App.h"
#include "app/Config.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"

namespace Games::Lilypad {

using namespace engine;
namespace Screen = Nilo::Config::Screen;

namespace {

constexpr Nilo::Enums::MainGames kGame = Nilo::Enums::MainGames::LilypadJump;

void Shown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Player::Awake() {
    _Rigidbody = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
    _Source = Ref<AudioSource>(GetComponent<AudioSource>());
    // One entry is stored for each _UI slot, even an empty one, so that Reset can look positions
    // up by the same index.
    for (auto& ui : _UI) _UIPositions.push_back(ui ? ui->anchoredPosition() : Vec2{});
    // These edges are global and are overwritten every frame of play, so the values found on entry
    // are kept here and OnDestroy writes them back.
    hubEdges_[0] = Screen::worldXLeft;
    hubEdges_[1] = Screen::worldXRight;
    hubEdges_[2] = Screen::worldYTop;
    hubEdges_[3] = Screen::worldYBottom;
}

void Player::OnDestroy() {
    // The hub measures its own view: it must not find the climbed camera's edges.
    Screen::worldXLeft = hubEdges_[0];
    Screen::worldXRight = hubEdges_[1];
    Screen::worldYTop = hubEdges_[2];
    Screen::worldYBottom = hubEdges_[3];
    invincibleEnd_.Kill();
    jumpEnd_.Kill();
}

void Player::Start() {
    if (_Tutorial && Nilo::GameLevelController::GetLevel(kGame) == 1) _Tutorial->SetActive(true);
    _TargetPosition = transform().position();
    targetRotation = _Sprite ? _Sprite->transform().localEulerZ : 0;
    _IsJumping = false;
    _Playing = true;
    previousX = transform().position().x;
}

void Player::WriteScreenEdges() const {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Rect view = camera->viewRect();
    Screen::worldXLeft = view.xMin();
    Screen::worldYBottom = view.yMin();
    Screen::worldXRight = view.xMax();
    Screen::worldYTop = view.yMax();
}

Vec3 Player::TouchWorld() const {
    const Camera* camera = Camera::main();
    const Vec2 p = Input::pointerPosition();
    if (!camera) return transform().position();
    // The depth handed over is the distance from camera to frog along z, 10 for a camera at -10
    // and a frog at 0. Without a camera the frog's own position is returned, which makes the drag
    // offset zero.
    Vec3 w =
        camera->ScreenToWorldPoint({p.x, p.y, transform().position().z - camera->transform().position().z});
    w.z = transform().position().z;
    return w;
}

void Player::Update() {
    // Runs before the early return, so the edges stay current after the win too. The drag below
    // clamps against them and needs this frame's values.
    WriteScreenEdges();
    if (!_Playing || completed) return;
    const Vec2 v = _Rigidbody ? _Rigidbody->velocity() : Vec2{};
    // Just under 0.2 and not below 0, so a frog at rest on a pad also counts as falling and can
    // bounce. The jump flag holds this off for the first 0.2 s after a take-off.
    _IsFalling = v.y < 0.2f && !_IsJumping;

    Vec3 at = transform().position();
    if (Input::GetPointerDown()) {
        if (_Tutorial && _Tutorial->activeSelf()) _Tutorial->SetActive(false);
        // Keeps the gap between frog and finger so the frog does not leap to the touch. With the
        // frog at 2 and the finger at 5 the offset is -3; moving the finger to 6 then gives a goal
        // of 3.
        _XPosition = at.x - TouchWorld().x;
    }
    if (Input::GetPointer() && !Input::GetPointerDown()) {
        _TargetPosition = TouchWorld();
        previousX = at.x;
        const float goal =
            std::clamp(_TargetPosition.x + _XPosition, Screen::worldXLeft, Screen::worldXRight);
        // Covers a share of the remaining way each frame. The clamp to 1 keeps a long frame from
        // overshooting the goal.
        at.x += (goal - at.x) * math::Clamp01(_Speed * Time::deltaTime() * 4);
        transform().SetPosition(at);
    }
    if (Input::GetPointerUp()) {
        previousX = at.x;
        _TargetPosition = at;
        if (_Rigidbody) _Rigidbody->SetVelocity({0, _Rigidbody->velocity().y});
    }
    // previousX was taken before this frame's move, so a move to the right makes d negative and
    // leans the sprite by -kTilt. On release both values are equal and the sprite eases back
    // upright.
    const float d = previousX - at.x;
    const float tilt = d > 0.01f ? kTilt : d < -0.01f ? -kTilt : 0;
    if (_Sprite) {
        float& z = _Sprite->transform().localEulerZ;
        z += (tilt - z) * math::Clamp01(Time::deltaTime() * rotationSpeed);
    }
}

void Player::PlayEffect(int clip, float volume) {
    if (!_Source || clip < 0 || clip >= static_cast<int>(_Clips.size()) || !_Clips[clip]) return;
    const float sfx = Nilo::App::m_PlayerProfile ? Nilo::App::m_PlayerProfile->_SFXVolume : 1.0f;
    _Source->PlayOneShot(_Clips[clip], math::Clamp01(sfx) * volume);
}

void Player::CreateJumpEffect(Vec2 point) {
    if (!_JumpPart) return;
    if (GameObject* puff = Instantiate(_JumpPart.get())) {
        puff->transform.SetPosition({point.x, point.y, 0});
        puff->SetActive(true);
    }
}

// The vertical speed is set, not added, so a bounce is equally high however fast the frog came
// down. The older timer is killed first, or it could end the new 0.2 s window early.
void Player::Jump(float extraBounce) {
    _IsJumping = true;
    if (_Rigidbody) _Rigidbody->SetVelocity({_Rigidbody->velocity().x, _BounceForce + extraBounce});
    jumpEnd_.Kill();
    jumpEnd_ = DOVirtual::DelayedCall(
                   0.2f,
                   [self = Ref<Player>(this)] {
                       if (self) self->_IsJumping = false;
                   },
                   true)
                   .SetTarget(this);
}

// Flattens the picture to 0.6 within 0.05 s and stretches it back over the next 0.075 s. Jump does
// not wait for this; the frog leaves the pad at once while the squash plays.
void Player::StartJumpSequence(float extraBounce) {
    if (_Scale) {
        Ref<GameObject> scale = _Scale;
        Tween::To(
            scale, [](GameObject& g) { return g.transform.localScale.y; },
            [](GameObject& g, const float& y) { g.transform.localScale.y = y; }, 0.6f, 0.05f)
            .SetEase(Ease::InSine)
            .SetTarget(scale->transform);
        DOVirtual::DelayedCall(
            0.05f,
            [scale] {
                if (!scale) return;
                Tween::To(
                    scale, [](GameObject& g) { return g.transform.localScale.y; },
                    [](GameObject& g, const float& y) { g.transform.localScale.y = y; }, 1.0f, 0.075f)
                    .SetEase(Ease::Linear)
                    .SetTarget(scale->transform);
            },
            true)
            .SetTarget(scale->transform);
    }
    Jump(extraBounce);
}

void Player::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || dead) return;
    // Obstacles are tested before the falling check, so they are deadly on the way up as well.
    // While invincible the touch is swallowed without a bounce.
    if (other->CompareTag("Obstacle")) {
        if (!invincable) Die(true);
        return;
    }
    if (!other->CompareTag("Platform") && !other->CompareTag("Trigger")) return;
    // Contacts on the way up or just after a take-off are dropped; otherwise one landing touching
    // two colliders would bounce and sound twice.
    if (!_IsFalling || _IsJumping || completed) return;
    PlayEffect(0, 0.2f);
    const auto* topper =
        collision.collider ? collision.collider->gameObject()->GetComponent<LilypadEnemyTopper>() : nullptr;
    const float extra = topper ? topper->extraBounce : 0;
    if (extra > 0) PlayEffect(3, 0.5f);
    CreateJumpEffect(collision.point);
    StartJumpSequence(extra);
    // The pad dips by 0.2 and returns relative to where it then is: 5 goes to 4.8 and back to 5.
    // Both halves together last 0.2 s, as long as Jump holds off the next landing.
    DOLocalMoveY(other->transform, other->transform.localPosition.y - 0.2f, 0.1f)
        .OnComplete([ref = Ref<GameObject>(other)] {
            if (ref) DOLocalMoveY(ref->transform, ref->transform.localPosition.y + 0.2f, 0.1f);
        });
    lastTargetTouched = Ref<GameObject>(other);
}

void Player::OnTriggerEnter2D(Collider2D& other) {
    if (completed || dead || !other.gameObject()->CompareTag("Finish")) return;
    Finish(*other.gameObject());
}

void Player::Finish(GameObject& trigger) {
    PlayEffect(4, 0.8f);
    // Set ahead of the animation, so that a bird or the catcher touching the frog from here on
    // cannot lose the level.
    completed = true;
    Time::SetTimeScale(1);
    for (auto& ui : _UI)
        if (ui) {
            Ref<RectTransform> rect = ui;
            const Vec2 from = rect->anchoredPosition();
            Tween::To(
                rect, [](RectTransform& r) { return r.anchoredPosition().x; },
                [from](RectTransform& r, const float& x) {
                    r.SetAnchoredPosition({x, r.anchoredPosition().y});
                },
                -150.0f, 0.5f)
                .SetEase(Ease::OutQuad);
            (void)from;
        }
    if (_Sprite) _Sprite->transform().localEulerZ = 0;
    Shown(_WinningParticle, true);
    if (_Rigidbody) {
        // Speed and gravity are cleared so that the frog stays in the barrel until shoot gives it
        // weight and a push again.
        _Rigidbody->SetVelocity({});
        _Rigidbody->SetGravityScale(0);
    }
    transform().SetPosition(trigger.transform.position());
    auto shoot = [self = Ref<Player>(this)] {
        if (!self) return;
        if (self->_Rigidbody) {
            self->_Rigidbody->SetGravityScale(4);
            self->_Rigidbody->AddForce({0, 42}, ForceMode2D::Impulse);
        }
        if (self->_Victory.size() > 2) Shown(self->_Victory[2], true);
        DOVirtual::DelayedCall(
            0.1f,
            [] {
                if (auto music = Nilo::MusicController::Instance())
                    music->PlaySoundEffect(Nilo::Enums::SoundEffects::HappyPop);
            },
            true);
        // The camera follows the shot for 0.7 s, then stops, and the level is booked. At 1 s the
        // body turns static, so the frog does not fall back down.
        DOVirtual::DelayedCall(
            0.7f,
            [self] {
                if (!self) return;
                if (self->_Camera) self->_Camera->camFollow = false;
                self->CompleteLevel();
            },
            true)
            .SetTarget(self.get());
        DOVirtual::DelayedCall(
            1,
            [self] {
                if (!self) return;
                for (auto& v : self->_Victory) Shown(v, true);
                if (self->_Rigidbody) {
                    self->_Rigidbody->SetVelocity({});
                    self->_Rigidbody->SetBodyType(RigidbodyType2D::Static);
                }
            },
            true)
            .SetTarget(self.get());
    };
    if (auto* barrel = trigger.GetComponent<BarrelAnimation>())
        barrel->AnimateBarrelAndShoot(shoot);
    else
        shoot();
}

void Player::CompleteLevel() {
    if (auto music = Nilo::MusicController::Instance())
        music->PlaySoundEffect(Nilo::Enums::SoundEffects::WinYay);
    // Read before the increment, so the popup is given the level just won and not the next one.
    const int level = Nilo::GameLevelController::GetLevel(kGame);
    Nilo::GameLevelController::Increment(kGame);
    Nilo::App::SaveAllData(true, false);
    // Held apart from the frog, because the popup opens at least 2 s later and needs just the
    // canvas.
    Ref<GameObject> canvas = _CompleteCanvas;
    DOVirtual::DelayedCall(
        1,
        [canvas, level, self = Ref<Player>(this)] {
            Nilo::UserFunctions::UserCompletedGame(
                kGame,
                [canvas, level] {
                    DOVirtual::DelayedCall(
                        1,
                        [canvas, level] {
                            if (canvas) WordConnect::LevelCompletePopup::Open(canvas.get(), level, kGame);
                        },
                        true)
                        .SetTarget(canvas);
                },
                Ref<Object>(self.get()));
        },
        true)
        .SetTarget(this);
}

void Player::Die(bool explode) {
    // Nothing that flies on after the win can lose it.
    if (dead || completed) return;
    if (auto music = Nilo::MusicController::Instance())
        music->PlaySoundEffect(Nilo::Enums::SoundEffects::Lose);
    dead = true;
    if (_Rigidbody) _Rigidbody->SetDrag(2.5f);
    // With the colliders off, the falling frog passes through pads and cannot set off the catcher
    // again.
    for (auto* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(false);
    if (explode) {
        if (auto holder = Games::Sling::ObjectHolder::Instance(); holder && holder->_FrogDeathParticle)
            if (GameObject* burst = Instantiate(holder->_FrogDeathParticle.get())) {
                burst->transform.SetPosition(transform().position());
                burst->SetActive(true);
            }
        gameObject()->SetActive(false);
    } else {
        PlayEffect(2, 0.4f);
        if (_Camera) _Camera->Die();
    }
    Ref<Player> self(this);
    DOVirtual::DelayedCall(
        1,
        [self] {
            // The lose screen comes after 1 s and the frog is switched off 0.5 s later. Both steps
            // test dead again, so a continue in between is not undone by them.
            if (!self || !self->dead) return;
            Shown(self->_LoseCanvas, true);
            DOVirtual::DelayedCall(
                0.5f,
                [self] {
                    if (self && self->dead) self->gameObject()->SetActive(false);
                },
                true);
        },
        true);
}

void Player::Reset() {
    for (auto& v : _Victory) Shown(v, false);
    for (size_t i = 0; i < _UI.size(); ++i)
        if (_UI[i]) {
            // The slide started in Finish has to be stopped first, or it would go on overwriting
            // the restored position.
            DOKill(_UI[i]->transform());
            _UI[i]->SetAnchoredPosition(i < _UIPositions.size() ? _UIPositions[i] : Vec2{});
            _UI[i]->gameObject()->SetActive(true);
        }
    Shown(_WinningParticle, false);
    if (_Rigidbody) {
        // Finish leaves the body static, and a static body would ignore the speed that Jump sets.
        _Rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
        _Rigidbody->SetGravityScale(10);
        _Rigidbody->SetDrag(0);
        _Rigidbody->SetVelocity({});
    }
    completed = false;
    for (auto* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(true);
    dead = false;
    previousX = transform().position().x;
    targetRotation = 0;
    if (_Sprite) _Sprite->transform().localEulerZ = 0;
    if (_Camera) _Camera->camFollow = true;
    WriteScreenEdges();
}

void Player::Continue() {
    Reset();
    GameObject* platform = _LevelSpawner ? _LevelSpawner->GetFirstActivePlatform() : nullptr;
    if (platform) {
        // The frog starts 2 units above the pad. If the spawner offers none, it is put at the
        // barrel instead and gets no hop and no invincible time.
        transform().SetPosition(platform->transform.position() + Vec3{0, 2, 0});
    } else if (auto* barrel = FindObjectOfType<BarrelAnimation>()) {
        transform().SetPosition(barrel->transform().position());
    }
    // Taken again after the move; otherwise the jump in position would count as a drag and tilt
    // the sprite.
    previousX = transform().position().x;
    gameObject()->SetActive(true);
    if (_Camera) _Camera->HardReset();
    if (!platform) return;
    Jump(0);
    // This wards off touches with obstacles. The catcher calls Die directly, so a fall still loses
    // the level during this time.
    invincable = true;
    // One pending end: a second continue replaces the first one's.
    invincibleEnd_.Kill();
    invincibleEnd_ = DOVirtual::DelayedCall(
                         kInvincibleSeconds,
                         [self = Ref<Player>(this)] {
                             if (self) self->invincable = false;
                         },
                         true)
                         .SetTarget(this);
}

}  // namespace Games::Lilypad
