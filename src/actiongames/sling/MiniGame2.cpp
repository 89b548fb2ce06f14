/*
 * One component shuffles its list in place on waking; the other sinks its object at a speed raised
 * over time.
 */
#include "actiongames/sling/MiniGame2.h"

#include <utility>

#include "platform/engine/Time.h"
#include "platform/system/Random.h"

namespace MiniGame2 {

using namespace engine;

void Positions::Awake() {
    for (int i = static_cast<int>(_Transforms.size()) - 1; i > 0; --i)
        std::swap(_Transforms[i], _Transforms[Random::Range(0, i + 1)]);
}

void SimpleMove::Start() {
    startSpeed_ = _Speed;
    elapsed_ = 0;
}

void SimpleMove::Update() {
    elapsed_ += Time::deltaTime();
    // With the defaults, 15 seconds in gives 2.75; the clamp holds _MaxSpeed after 30.
    _Speed = math::Lerp(startSpeed_, _MaxSpeed, math::Clamp01(elapsed_ / kRampSeconds));
    Vec3 p = transform().position();
    p.y -= _Speed * Time::deltaTime();
    transform().SetPosition(p);
}

}  // namespace MiniGame2
