/*
 * Flies a bee along a direction fixed in Awake and, with _ScreenWrap on, brings it back at the
 * opposite edge. HeadsRight works out the side again from dir and the parent's mirroring, so it
 * has to change together with Awake.
 */
#include "actiongames/sling/SlingBee.h"

#include <cmath>

#include "app/Config.h"
#include "platform/engine/Time.h"
#include "platform/system/Random.h"
#include "ui/DestroyOnInvisible.h"

namespace Nilo {

using namespace engine;

void SlingBee::Awake() {
    spriteOffset = mainSprite ? mainSprite->bounds().width : 0;
    speed = Random::Range(_SpeedMinMax.x, _SpeedMinMax.y);
    const float angle = transform().eulerZ() * math::kDeg2Rad;
    const Vec2 right{std::cos(angle), std::sin(angle)};
    switch (dir) {
        case Enums::Direction::Left:
            direction = -right;
            break;
        case Enums::Direction::Right:
            direction = right;
            break;
        case Enums::Direction::RandomLeft:
            // Normalizing keeps the slant from changing the speed: (-1, 1) becomes about (-0.71,
            // 0.71).
            direction = Vec2{-right.x, -right.y + Random::Range(-1.0f, 1.0f)}.normalized();
            break;
        case Enums::Direction::RandomRight:
            direction = Vec2{right.x, right.y + Random::Range(-1.0f, 1.0f)}.normalized();
            break;
        default:
            break;  // up and down: the bee hovers where it is
    }
    // A parent scale of -1, as SegmentManager gives a mirrored segment's root, turns the flight
    // round.
    if (GameObject* parent = gameObject()->parent()) direction *= parent->transform.localScale.x;
    if ((dir == Enums::Direction::Left || dir == Enums::Direction::RandomLeft) && _ActualBee)
        _ActualBee->transform.localScale.x = -2.25f;
    if (!_ScreenWrap && !GetComponent<DestroyOnInvisible>()) gameObject()->AddComponent<DestroyOnInvisible>();
}

bool SlingBee::HeadsRight() const {
    GameObject* parent = gameObject()->parent();
    const bool mirrored = parent && parent->transform.localScale.x < 0;
    const bool right = dir == Enums::Direction::Right || dir == Enums::Direction::RandomRight;
    const bool left = dir == Enums::Direction::Left || dir == Enums::Direction::RandomLeft;
    return (right && !mirrored) || (left && mirrored);
}

void SlingBee::Update() {
    Vec3 p = transform().position();
    const float step = speed * Time::deltaTime();
    const float length = direction.magnitude();
    if (length > 0) {
        // The move is capped at the length of direction: at speed 3 a frame of 0.5 s gives a step
        // of 1.5, but a unit direction moves the bee by 1.
        const Vec2 move = length <= step ? direction : direction * (step / length);
        p = {p.x + move.x, p.y + move.y, 0};
    }
    p.z = 0;
    if (_ScreenWrap) {
        // Tests just the edge the bee flies towards, so one that starts beyond the other edge can
        // fly in. With edges at -5 and 5 and a sprite 1 wide, it jumps from past 6 to -6.
        if (HeadsRight()) {
            if (p.x > Config::Screen::worldXRight + spriteOffset)
                p.x = Config::Screen::worldXLeft - spriteOffset;
        } else if (p.x < Config::Screen::worldXLeft - spriteOffset) {
            p.x = Config::Screen::worldXRight + spriteOffset;
        }
    }
    transform().SetPosition(p);
}

}  // namespace Nilo
