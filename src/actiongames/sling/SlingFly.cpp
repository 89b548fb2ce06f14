/*
 * Moves a fly along its own heading at a speed picked once, while a routine chooses a new turn
 * rate every two seconds.
 */
#include "actiongames/sling/SlingFly.h"

#include <cmath>

#include "app/Config.h"
#include "platform/engine/Time.h"
#include "platform/system/Random.h"

namespace Nilo {

using namespace engine;

void SlingFly::Awake() {
    spriteOffset = mainSprite ? mainSprite->bounds().width : 0;
    speed = Random::Range(_SpeedMinMax.x, _SpeedMinMax.y);
}

void SlingFly::OnEnable() {
    StartRoutine(Wander());
}

Routine SlingFly::Wander() {
    for (;;) {
        co_await WaitSeconds(2);
        rotSpeed = Random::Range(-1.0f, 1.0f);
    }
}

void SlingFly::Update() {
    Transform& t = transform();
    const float angle = t.eulerZ() * math::kDeg2Rad;
    Vec3 p = t.position();
    p.x += std::cos(angle) * speed * Time::unscaledDeltaTime();
    p.y += std::sin(angle) * speed * Time::unscaledDeltaTime();
    t.localEulerZ += rotSpeed;
    const float left = Config::Screen::worldXLeft, right = Config::Screen::worldXRight;
    // With an edge at 5 and an offset of 0.5, the fly wraps beyond 7.5 and lands 0.5 outside the
    // other edge, too near to wrap straight back.
    if (p.x - spriteOffset - 2 > right)
        p = {left - spriteOffset, p.y, 0};
    else if (p.x + spriteOffset + 2 < left)
        p = {right + spriteOffset, p.y, 0};
    t.SetPosition(p);
}

}  // namespace Nilo
