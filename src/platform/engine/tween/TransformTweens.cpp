/*
 * Builds each transform tween from three things: the owning game object, a function that reads a
 * property and one that writes it. The accessors at the top take the game object and reach the
 * transform through it, so they hold no state of their own. The DO functions choose a pair and
 * hand it to Tween::To, Rotate, Path, Punch, Shake or Jump. Both halves of a pair must use the
 * same space, or a value read as local would be written back as world.
 */
#include "platform/engine/tween/TransformTweens.h"

namespace engine {
namespace {

// The tween is tied to the game object through this reference, not to the Transform the caller
// passed.
Ref<GameObject> Owner(Transform& transform) {
    return Ref<GameObject>(transform.gameObject());
}

Vec3 LocalPosition(GameObject& g) {
    return g.transform.localPosition;
}
void SetLocalPosition(GameObject& g, const Vec3& v) {
    g.transform.localPosition = v;
}
// World values go through the transform's methods, whereas the local ones are plain fields.
Vec3 WorldPosition(GameObject& g) {
    return g.transform.position();
}
void SetWorldPosition(GameObject& g, const Vec3& v) {
    g.transform.SetPosition(v);
}
// One axis of the world or local position.
template <float Vec3::*Axis>
float WorldAxis(GameObject& g) {
    // Axis is a pointer to a member fixed at compile time, so each axis gets an ordinary function
    // that can be passed like the other accessors.
    return g.transform.position().*Axis;
}
template <float Vec3::*Axis>
void SetWorldAxis(GameObject& g, const float& value) {
    // The position is read afresh on each write, so the other two axes keep whatever was set since
    // the last one. This lets an x tween and a y tween run on the same object together.
    Vec3 p = g.transform.position();
    p.*Axis = value;
    g.transform.SetPosition(p);
}
template <float Vec3::*Axis>
float LocalAxis(GameObject& g) {
    return g.transform.localPosition.*Axis;
}
template <float Vec3::*Axis>
void SetLocalAxis(GameObject& g, const float& value) {
    // The local position is a field, so one component can be written without reading the rest.
    g.transform.localPosition.*Axis = value;
}
Vec3 LocalScale(GameObject& g) {
    return g.transform.localScale;
}
void SetLocalScale(GameObject& g, const Vec3& v) {
    g.transform.localScale = v;
}
// Rotation as the z of a Vec3, for the shaped moves.
Vec3 LocalRotation(GameObject& g) {
    // The punch and shake motions work on Vec3, so the angle travels in z and the other two
    // components stay unused.
    return {0, 0, g.transform.localEulerZ};
}
void SetLocalRotation(GameObject& g, const Vec3& v) {
    // x and y are dropped; only z carries an angle.
    g.transform.localEulerZ = v.z;
}

// Tween::Rotate gets the angle as a plain float, unlike the Vec3 form above.
float LocalAngle(GameObject& g) {
    return g.transform.localEulerZ;
}
void SetLocalAngle(GameObject& g, const float& z) {
    g.transform.localEulerZ = z;
}
float WorldAngle(GameObject& g) {
    return g.transform.eulerZ();
}
void SetWorldAngle(GameObject& g, const float& z) {
    g.transform.SetEulerZ(z);
}

}  // namespace

TweenHandle DOMove(Transform& transform, Vec3 to, float duration) {
    // Writes all three axes, z included, so it competes with any other tween moving the same
    // object. DOMoveX() and DOMoveY() leave the remaining axes alone.
    return Tween::To(Owner(transform), WorldPosition, SetWorldPosition, to, duration);
}

TweenHandle DOMoveX(Transform& transform, float to, float duration) {
    return Tween::To(Owner(transform), WorldAxis<&Vec3::x>, SetWorldAxis<&Vec3::x>, to, duration);
}

TweenHandle DOMoveY(Transform& transform, float to, float duration) {
    return Tween::To(Owner(transform), WorldAxis<&Vec3::y>, SetWorldAxis<&Vec3::y>, to, duration);
}

TweenHandle DOLocalMove(Transform& transform, Vec3 to, float duration) {
    return Tween::To(Owner(transform), LocalPosition, SetLocalPosition, to, duration);
}

TweenHandle DOLocalMoveX(Transform& transform, float to, float duration) {
    // Only local x is written, so this can run beside DOLocalMoveY().
    return Tween::To(Owner(transform), LocalAxis<&Vec3::x>, SetLocalAxis<&Vec3::x>, to, duration);
}

TweenHandle DOLocalMoveY(Transform& transform, float to, float duration) {
    return Tween::To(Owner(transform), LocalAxis<&Vec3::y>, SetLocalAxis<&Vec3::y>, to, duration);
}

TweenHandle DOScale(Transform& transform, Vec3 to, float duration) {
    return Tween::To(Owner(transform), LocalScale, SetLocalScale, to, duration);
}

TweenHandle DOScale(Transform& transform, float to, float duration) {
    // z is scaled as well: 2 becomes (2, 2, 2).
    return DOScale(transform, Vec3{to, to, to}, duration);
}

TweenHandle DORotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
    // The world angle is used here and the local one in DOLocalRotate(); the two differ when a
    // parent is turned.
    return Tween::Rotate(Owner(transform), WorldAngle, SetWorldAngle, toDegrees, duration, mode);
}

TweenHandle DOLocalRotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
    return Tween::Rotate(Owner(transform), LocalAngle, SetLocalAngle, toDegrees, duration, mode);
}

TweenHandle DOPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                   bool closed) {
    // The waypoints are world positions, and the vector is moved on because this function already
    // has its own copy.
    return Tween::Path(Owner(transform), WorldPosition, SetWorldPosition, std::move(waypoints), duration,
                       type, closed);
}

TweenHandle DOLocalPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                        bool closed) {
    return Tween::Path(Owner(transform), LocalPosition, SetLocalPosition, std::move(waypoints), duration,
                       type, closed);
}

TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Works on the local position although the name does not say so, so the punch is measured
    // along the parent's axes.
    return Tween::Punch(Owner(transform), LocalPosition, SetLocalPosition, punch, duration, vibrato,
                        elasticity);
}

TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // The punch is an amount added to the scale, not a factor.
    return Tween::Punch(Owner(transform), LocalScale, SetLocalScale, punch, duration, vibrato, elasticity);
}

TweenHandle DOPunchRotation(Transform& transform, float degrees, float duration, int vibrato,
                            float elasticity) {
    // Only z is punched, matching the accessors that keep the angle there.
    return Tween::Punch(Owner(transform), LocalRotation, SetLocalRotation, Vec3{0, 0, degrees}, duration,
                        vibrato, elasticity);
}

TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Shakes the local position, so a parent can move meanwhile without the shake pulling the
    // object back.
    return Tween::Shake(Owner(transform), LocalPosition, SetLocalPosition, duration, strength, vibrato,
                        randomness, fadeOut);
}

TweenHandle DOShakePosition(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Strength on z is 0, so the depth stays put. Giving only a duration picks this overload, the
    // one with a default strength.
    return DOShakePosition(transform, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenHandle DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    // Strength is added to and taken from the scale on each axis, so a strength larger than the
    // scale can turn it negative.
    return Tween::Shake(Owner(transform), LocalScale, SetLocalScale, duration, strength, vibrato, randomness,
                        fadeOut);
}

TweenHandle DOShakeRotation(Transform& transform, float duration, float degrees, int vibrato,
                            float randomness, bool fadeOut) {
    // Degrees bounds the swing to either side of the start angle: 90 allows from -90 to +90 around
    // it.
    return Tween::Shake(Owner(transform), LocalRotation, SetLocalRotation, duration, Vec3{0, 0, degrees},
                        vibrato, randomness, fadeOut);
}

TweenHandle DOJump(Transform& transform, Vec3 to, float power, int count, float duration) {
    // The end position is in world space here and in the parent's space for DOLocalJump().
    return Tween::Jump(Owner(transform), WorldPosition, SetWorldPosition, to, power, count, duration);
}

TweenHandle DOLocalJump(Transform& transform, Vec3 to, float power, int count, float duration) {
    return Tween::Jump(Owner(transform), LocalPosition, SetLocalPosition, to, power, count, duration);
}

int DOKill(Transform& transform, bool complete) {
    // Selects by target, so it is not limited to one property: moves, scales and rotations of the
    // object go together.
    return Tween::KillAll(TweenTarget(transform), complete);
}

}  // namespace engine
