/*
 * Builds motions and tweens, and passes ownership to the current manager, which hands back a
 * handle. The header's templates wrap getter and setter into a Tweener around a motion made here
 * or in place; Add then fixes duration and target and gives the tween to the manager. The bulk
 * calls go straight to that same manager, so they act on whatever it holds at that moment.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>

#include "platform/engine/tween/JumpMotion.h"
#include "platform/engine/tween/PathMotion.h"
#include "platform/engine/tween/PunchMotion.h"
#include "platform/engine/tween/SequenceTween.h"
#include "platform/engine/tween/ShakeMotion.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {

TweenManager& Tween::CurrentManager() {
    return TweenManager::Current();
}

TweenHandle Tween::Add(std::unique_ptr<TweenCore> tween, const TweenTarget& target, float duration) {
    // A negative duration becomes 0, which the core treats as instant: -0.5 is stored as 0 and the
    // tween jumps to its end once its delay is over. This and Bind must come before the move
    // below, which empties the pointer.
    tween->duration = std::max(0.0f, duration);
    tween->Bind(target);
    return CurrentManager().Add(std::move(tween));
}

std::unique_ptr<Motion<Vec3>> Tween::MakePath(std::vector<Vec3> waypoints, PathType type, bool closed) {
    return std::make_unique<PathMotion>(std::move(waypoints), type, closed);
}

std::unique_ptr<Motion<Vec3>> Tween::MakePunch(Vec3 punch, int vibrato, float elasticity) {
    return std::make_unique<PunchMotion>(punch, vibrato, elasticity);
}

std::unique_ptr<Motion<Vec3>> Tween::MakeShake(float duration, Vec3 strength, int vibrato, float randomness,
                                               bool fadeOut) {
    // The motion needs the duration too, beside the tween's own copy, and draws from the manager's
    // random source.
    return std::make_unique<ShakeMotion>(duration, strength, vibrato, randomness, fadeOut,
                                         CurrentManager().random());
}

std::unique_ptr<Motion<Vec3>> Tween::MakeJump(Vec3 end, float power, int count) {
    return std::make_unique<JumpMotion>(end, power, count);
}

// Bypasses Add because a new sequence has no target to bind and no duration to set yet.
engine::Sequence Tween::Sequence() {
    auto& manager = CurrentManager();
    // A sequence's own time runs evenly; its tweens ease themselves.
    auto sequence = std::make_unique<SequenceTween>(manager);
    sequence->ease = Ease::Linear;
    return engine::Sequence(manager.Add(std::move(sequence)));
}

int Tween::KillAll() {
    return CurrentManager().KillAll();
}
int Tween::KillAll(const TweenTarget& target, bool complete) {
    return CurrentManager().KillAll(target, complete);
}
int Tween::KillById(std::string_view id, bool complete) {
    return CurrentManager().KillById(id, complete);
}
int Tween::CompleteAll() {
    return CurrentManager().CompleteAll();
}
int Tween::CompleteAll(const TweenTarget& target) {
    return CurrentManager().CompleteAll(target);
}
int Tween::CompleteById(std::string_view id) {
    return CurrentManager().CompleteById(id);
}
bool Tween::IsTweening(const TweenTarget& target) {
    return CurrentManager().IsTweening(target);
}

}  // namespace engine
