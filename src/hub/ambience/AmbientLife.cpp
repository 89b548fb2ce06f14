/*
 * Animates the hub's decoration: drifting clouds, bobbing objects, a kite string, bees and
 * butterflies. Clouds, waves, the kite and butterflies compute their position each frame in
 * Update, while bees travel on chained tweens and only turn in Update. Beehive counts its bees in
 * beeNum from launch until they return, and a returning bee may set off the next launches.
 * ButterflySpawner keeps itself going by scheduling another call after every spawn attempt.
 */
#include "hub/ambience/AmbientLife.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Config.h"
#include "hub/ambience/DayNightCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/system/Random.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kRadToDeg = 57.29578f;

// Angle in degrees, counter-clockwise from the positive x axis: (0, 1) gives 90 and a zero vector
// gives 0.
float AngleOf(Vec2 d) {
    return std::atan2(d.y, d.x) * kRadToDeg;
}
}  // namespace

// ---- clouds and bobbing ----

void CloudMovement::Awake() {
    _Alpha = Random::Range(_MinAlpha, _MaxAlpha);
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->color.a = _Alpha;
        // Half the sprite's width, so that Update can tell when the whole cloud has left the
        // screen.
        _Width = sprite->bounds().width / 2;
    }
}

void CloudMovement::Update() {
    const Vec3 at = transform().position();
    // Wraps only past the edge the cloud is moving towards, so one just placed beyond the opposite
    // edge is not sent back. With edges at -10 and 10 and a half width of 2, a cloud moving right
    // jumps from beyond 12 to -12.
    if (_Speed > 0 && at.x - _Width > Config::Screen::worldXRight)
        transform().SetPosition({Config::Screen::worldXLeft - _Width, at.y, 0});
    else if (_Speed < 0 && at.x + _Width < Config::Screen::worldXLeft)
        transform().SetPosition({Config::Screen::worldXRight + _Width, at.y, 0});
    transform().localPosition.x += _Speed * Time::deltaTime();
}

void WaveMotion::Start() {
    initialPosition = transform().localPosition;
    started_ = Time::time();
}

// Offsets the height from the starting point, so no error builds up over time. speed is added
// inside the sine as a phase: at t = 0 the offset is magnitude * sin(speed), and frequency alone
// sets the pace.
void WaveMotion::Update() {
    const float t = static_cast<float>(Time::time() - started_);
    transform().localPosition = {initialPosition.x,
                                 initialPosition.y + magnitude * std::sin(frequency * t + speed),
                                 initialPosition.z};
}

// ---- the kite ----

void Kite::Awake() {
    offsets.clear();
    if (!_Line) return;
    // The string's own points, up to eight.
    const int count = std::min({offsetCount, _Line->positionCount(), kMaxPoints});
    const Vec3 at = transform().position();
    // Stores kite minus point, which Update subtracts again to carry the string along rigidly.
    // With the kite at x 5 and a point at 3 the offset is 2; when the kite moves to 6, the point
    // follows to 4.
    for (int i = 0; i < count; ++i) offsets.push_back(at - _Line->positions[i]);
}

void Kite::Update() {
    if (!_Line) return;
    const Vec3 at = transform().position();
    // The line may have fewer points now than in Awake, so both counts limit the loop.
    for (int i = 0; i < static_cast<int>(offsets.size()) && i < _Line->positionCount(); ++i)
        _Line->SetPosition(i, at - offsets[i]);
}

// ---- bees ----

void Bee::Update() {
    if (!rotateToTarget || !target) return;
    const Vec3 d = target->transform.position() - transform().position();
    transform().localEulerZ = AngleOf({d.x, d.y});
}

// Stops the turning and switches on the first child, whose particle systems LeaveTarget stops
// later.
void Bee::ReachTarget() {
    rotateToTarget = false;
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(true);
}

void Bee::LeaveTarget() {
    rotateToTarget = true;
    if (gameObject()->childCount() == 0) return;
    for (ParticleSystem* system : gameObject()->GetChild(0)->GetComponentsInChildren<ParticleSystem>(true))
        system->Stop();
}

// Shuffles the flowers by sorting them on random keys. LaunchBee then takes them in that order,
// round and round.
void Beehive::Awake() {
    std::vector<std::pair<float, Ref<GameObject>>> keyed;
    for (auto& flower : _Targets) keyed.emplace_back(Random::value(), flower);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    targets.clear();
    for (auto& [key, flower] : keyed) targets.push_back(flower);
}

void Beehive::CreateBees() {
    // Draws 0 to 3 launches, and LaunchBee still applies the maxConBee limit. The extra launch
    // below covers a draw of 0 with no bee out, since only a returning bee calls this again from
    // here.
    const int n = Random::Range(0, 4);
    for (int i = 0; i < n; ++i) LaunchBee();
    if (beeNum == 0) LaunchBee();
}

void Beehive::LaunchBee() {
    if (beeNum >= maxConBee || targets.empty() || !_Bee || !_BeehiveEntrance) return;
    // The flower moves to the back of the queue before it is tested, so a destroyed one costs this
    // launch but does not block the next.
    Ref<GameObject> flower = targets.front();
    targets.pop_front();
    targets.push_back(flower);
    if (!flower) return;
    GameObject* bee = Instantiate(_Bee, _BeeHolder ? _BeeHolder.get() : gameObject());
    if (!bee) return;
    ++beeNum;
    const float seconds = _BeeTime + Random::Range(-_RandomBeeTime, _RandomBeeTime);
    bee->transform.SetPosition(_BeehiveEntrance->transform.position());
    bee->transform.localEulerZ = 0;
    bee->transform.localScale = {0, 0, 1};
    auto* component = bee->GetComponent<Bee>();
    if (!component) component = bee->AddComponent<Bee>();
    component->target = flower;
    bee->SetActive(true);

    // The tween callbacks run later, when bee or hive may be gone, so they hold references and
    // test them first.
    Ref<GameObject> self(bee);
    Ref<Beehive> hive(this);
    const Vec3 to = flower->transform.position();
    // With seconds = 4, the bee grows for 0.5 s and then moves in x until 4.5. ReachTarget runs at
    // about 4, just before the x move ends, and Leave follows 4 s after it, at about 8.5.
    DOScale(bee->transform, 1.0f, 0.5f)
        .SetEase(Ease::InSine)
        .SetTarget(self)
        .OnComplete([self, hive, seconds, to] {
            if (!self) return;
            DOVirtual::DelayedCall(
                seconds - 0.5f,
                [self] {
                    if (self)
                        if (auto* b = self->GetComponent<Bee>()) b->ReachTarget();
                },
                true)
                .SetTarget(self);
            DOMoveX(self->transform, to.x, seconds)
                .SetEase(Ease::InOutSine)
                .SetTarget(self)
                .OnComplete([self, hive, seconds] {
                    DOVirtual::DelayedCall(
                        4,
                        [self, hive, seconds] {
                            if (self && hive) hive->Leave(*self, seconds);
                        },
                        true)
                        .SetTarget(self);
                });
        });
    // The height runs beside the growing and the x move: half the time to a random height near the
    // flower, an equal wait, then half the time to the exact height. That ends at 1.5 * seconds,
    // and Leave starts its own y move at about seconds + 4.5, so the two stay apart while seconds
    // is at most 9.
    DOMoveY(bee->transform, to.y + Random::Range(-0.5f, 0.5f), seconds / 2)
        .SetEase(Ease::InOutSine)
        .SetTarget(self)
        .OnComplete([self, seconds, to] {
            if (!self) return;
            DOMoveY(self->transform, to.y, seconds / 2)
                .SetEase(Ease::InOutSine)
                .SetDelay(seconds / 2)
                .SetTarget(self);
        });
}

void Beehive::Leave(GameObject& bee, float seconds) {
    Ref<GameObject> self(&bee);
    Ref<Beehive> hive(this);
    auto* component = bee.GetComponent<Bee>();
    if (component) {
        component->LeaveTarget();
        // With the entrance as target, Update turns the bee towards home during the flight.
        component->target = _BeehiveEntrance;
    }
    // The way back roughly reverses the heading, which would turn the sprite upside down without
    // this flip.
    if (auto* sprite = bee.GetComponent<SpriteRenderer>()) sprite->flipY = !sprite->flipY;
    // The delay makes the shrinking end together with the flight: for seconds = 4 it runs from 3.5
    // to 4.
    DOScale(bee.transform, 0.0f, 0.5f).SetDelay(seconds - 0.5f).SetEase(Ease::InSine).SetTarget(self);
    const Vec3 home = _BeehiveEntrance ? _BeehiveEntrance->transform.position() : transform().position();
    DOMoveY(bee.transform, home.y, seconds).SetEase(Ease::InOutSine).SetTarget(self);
    DOMoveX(bee.transform, home.x, seconds).SetEase(Ease::InOutSine).SetTarget(self).OnComplete([self, hive] {
        if (!self || !hive) return;
        Destroy(self.get());
        // Lowered before the test below, so the last bee home always triggers new launches and any
        // other does so half of the time. The floor of 0 covers a return after OnDisable has reset
        // the count.
        hive->beeNum = std::max(0, hive->beeNum - 1);
        if (Random::value() < 0.5f || hive->beeNum == 0) hive->CreateBees();
    });
}

void Beehive::OnDisable() {
    if (_BeeHolder)
        for (int i = _BeeHolder->childCount() - 1; i >= 0; --i) {
            GameObject* bee = _BeeHolder->GetChild(i);
            DOKill(bee->transform);
            Destroy(bee);
        }
    beeNum = 0;
}

// ---- butterflies ----

void FXButterfly::Awake() {
    if (!distanceBased) return;
    // One random scale sets size, drawing order and speed together: 0.5 gives half size, sorting
    // order 5 and half of _speed, so small butterflies look farther away.
    scale = Random::Range(scaleMin, scaleMax);
    if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->sortingOrder = static_cast<int>(std::nearbyint(scale * 10));
    transform().localScale = {scale, scale, scale};
    _speed *= scale;
}

// Starts a flight to a point in the parent's space. Passing left as false toggles the sprite's
// mirroring and the sign of rotationOffset, so a second such call undoes the first.
void FXButterfly::HeadTo(Vec2 destination, bool turnAtOnce, bool left) {
    if (!left) {
        rotationOffset = -rotationOffset;
        if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->flipX = !sprite->flipX;
    }
    _state = State::Heading;
    _destination = destination;
    // From here on this is the point on the straight path without the wobble; Update advances it
    // and derives the visible position from it.
    _positionOrigin = transform().localPosition.xy();
    if (turnAtOnce) transform().localEulerZ = AngleOf(destination - _positionOrigin) + rotationOffset;
}

void FXButterfly::Update() {
    if (_state != State::Heading) return;
    Transform& t = transform();
    const Vec2 at = t.localPosition.xy();
    if (std::abs(at.x - _destination.x) < 0.2f && std::abs(at.y - _destination.y) < 0.2f) {
        // Arrived: a spawned one is done.
        _state = State::Sitting;
        if (DestroyAfterReach) Destroy(gameObject());
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const Vec2 d = _destination - _positionOrigin;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 direction = dist > 0.00001f ? Vec2{d.x / dist, d.y / dist} : Vec2{};
    _positionOrigin = _positionOrigin + direction * (_speed * dt);
    _positionBiasBasedOnTime += dt;
    const float wobble = std::sin(_positionBiasBasedOnTime * _biasFrequencyCoef) * _biasBaseMagnitude;
    Vec2 perpendicular{-d.y, d.x};
    const float length = std::sqrt(perpendicular.x * perpendicular.x + perpendicular.y * perpendicular.y);
    perpendicular = length > 0.00001f ? Vec2{perpendicular.x / length, perpendicular.y / length} : Vec2{};
    // The sideways swing shrinks over the last 2 units, so the butterfly settles on its
    // destination: at distance 1 only half of the wobble is left.
    const Vec2 next = _positionOrigin + perpendicular * (wobble * std::min(dist * 0.5f, 1.0f));
    const Vec2 moved = next - at;
    t.localPosition = {next.x, next.y, t.localPosition.z};

    const float worldX = t.position().x;
    float extra = 0;
    if (rotationOffset > 0)
        extra = _destination.x > worldX ? 120.0f : _destination.x < worldX ? 180.0f : 0.0f;
    const float wanted = extra + AngleOf(moved) + rotationOffset;
    const float current = t.eulerZ();
    // Reduces the turn to the shorter way round: from 350 to 10 the difference is -340, which
    // becomes 20.
    float diff = std::fmod(wanted - current, 360.0f);
    if (diff < 0) diff += 360;
    if (diff > 180) diff -= 360;
    // Covers a share of the remaining turn per frame: at 0.02 s that is 20 percent, or 4 of 20
    // degrees. The clamp prevents overshooting on frames longer than 0.1 s.
    const float angle = current + diff * std::clamp(10 * Time::deltaTime(), 0.0f, 1.0f);
    t.SetEulerZ(angle);
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0) wrapped += 360;
    // A heading in the left half, above 90 and up to 270 degrees, mirrors the sprite vertically so
    // that it does not fly upside down.
    const float y = wrapped > 270 || wrapped <= 90 ? scale : -scale;
    t.localScale = {std::abs(y), y, t.localScale.z};
}

void BackgroundButterfly::Start() {
    auto* butterfly = GetComponent<FXButterfly>();
    const Camera* camera = Camera::main();
    if (!butterfly || !camera) return;
    const Rect view = camera->viewRect();
    // Aims at the view edge on the other side of the world's centre line, so the butterfly crosses
    // the screen.
    const float x = transform().position().x < 0 ? view.xMax() : view.xMin();
    butterfly->HeadTo({x, transform().localPosition.y + Random::Range(-10.0f, 10.0f)}, false, false);
}

void ButterflySpawner::Spawn() {
    // The phase is asked at each spawn, so a run begun by day rests at night and starts again in
    // the morning.
    const bool night =
        DayNightCycle::inst && DayNightCycle::inst->_CurrentCycle == Enums::DayNightCycle::Night;
    if (!night && _Butterfly) {
        float h = 0;
        // A quarter of the height each way keeps spawns in the middle half of the sprite: a height
        // of 4 gives offsets from -1 to 1.
        if (auto* sprite = GetComponent<SpriteRenderer>()) h = sprite->bounds().height / 4;
        const Vec3 at = transform().position();
        if (GameObject* butterfly = Instantiate(_Butterfly, nullptr)) {
            butterfly->transform.SetPosition({at.x, at.y + Random::Range(-h, h), at.z});
            butterfly->transform.localEulerZ = 0;
            if (auto* fx = butterfly->GetComponent<FXButterfly>()) fx->DestroyAfterReach = true;
            // Activated after the position is set, so a component that reads it in Start finds the
            // final value.
            butterfly->SetActive(true);
        }
    }
    // Runs even when nothing was spawned; without it the chain of calls would end at the first
    // night.
    Next();
}

void ButterflySpawner::Next() {
    // Drops a call still pending, so that calling Next again does not start a second chain.
    t.Kill();
    t = DOVirtual::DelayedCall(
            Random::Range(_SpawnTime.x, _SpawnTime.y),
            [self = Ref<ButterflySpawner>(this)] {
                if (self) self->Spawn();
            },
            true)
            .SetTarget(Ref<ButterflySpawner>(this));
}

}  // namespace Nilo
