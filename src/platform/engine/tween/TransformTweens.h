#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

// Tweens of a transform, bound to its game object (they die silently with it). Positions are
// world ones unless the name says Local; rotation is about z, in degrees.

TweenHandle DOMove(Transform& transform, Vec3 to, float duration);
TweenHandle DOMoveX(Transform& transform, float to, float duration);
TweenHandle DOMoveY(Transform& transform, float to, float duration);
TweenHandle DOLocalMove(Transform& transform, Vec3 to, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float to, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float to, float duration);

TweenHandle DOScale(Transform& transform, Vec3 to, float duration);
TweenHandle DOScale(Transform& transform, float to, float duration);  // the same on every axis

TweenHandle DORotate(Transform& transform, float toDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, float toDegrees, float duration,
                          RotateMode mode = RotateMode::Fast);

// From the current local position (world for DOPath) through the waypoints.
TweenHandle DOPath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                   PathType type = PathType::Linear, bool closed = false);
TweenHandle DOLocalPath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                        PathType type = PathType::Linear, bool closed = false);

// Swings out in the punch's direction and back, `vibrato` times, ending where it began.
TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
TweenHandle DOPunchRotation(Transform& transform, float degrees, float duration, int vibrato = 10,
                            float elasticity = 1);

// Random jolts within `strength` on each axis, ending where it began. A single number shakes x and y.
TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeRotation(Transform& transform, float duration, float degrees = 90, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);

// To `to` in `count` hops rising `power` above the straight line.
TweenHandle DOJump(Transform& transform, Vec3 to, float power, int count, float duration);
TweenHandle DOLocalJump(Transform& transform, Vec3 to, float power, int count, float duration);

// Kills the tweens bound to this transform's object.
int DOKill(Transform& transform, bool complete = false);

}  // namespace engine
