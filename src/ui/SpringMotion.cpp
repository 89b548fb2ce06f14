/*
 * Advances a damped spring with the closed-form solution of its motion. The four coefficients act
 * as a matrix that turns the old offset and velocity into the new ones, so one set can serve many
 * springs with the same step, frequency and damping.
 */
#include "ui/SpringMotion.h"

#include <algorithm>
#include <cmath>

SpringMotion::DampedSpringMotionParams SpringMotion::CalcDampedSpringMotionParams(float dt, float omega,
                                                                                  float zeta) {
    constexpr float kEpsilon = 0.0001f;
    zeta = std::max(zeta, 0.0f);
    omega = std::max(omega, 0.0f);
    DampedSpringMotionParams p;
    // With almost no frequency there is no pull: the default coefficients leave position and
    // velocity unchanged.
    if (omega < kEpsilon) return p;
    // Ratios within kEpsilon of 1 go to the critical branch, because zb and alpha shrink to zero
    // there and are divided by.
    if (zeta > 1 + kEpsilon) {  // over-damped
        float za = -omega * zeta, zb = omega * std::sqrt(zeta * zeta - 1);
        float z1 = za - zb, z2 = za + zb;
        float e1 = std::exp(z1 * dt), e2 = std::exp(z2 * dt);
        float a = e1 / (2 * zb), b = e2 / (2 * zb), c = z1 * a, d = z2 * b;
        p.posPosCoef = a * z2 - d + e2;
        p.posVelCoef = b - a;
        p.velPosCoef = (c - d + e2) * z2;
        p.velVelCoef = d - c;
    } else if (zeta < 1 - kEpsilon) {  // under-damped
        float k = omega * zeta, alpha = omega * std::sqrt(1 - zeta * zeta);
        float e = std::exp(-k * dt), c = std::cos(alpha * dt), s = std::sin(alpha * dt);
        float q = e * k * s / alpha;
        p.posPosCoef = e * c + q;
        p.posVelCoef = e * s / alpha;
        p.velPosCoef = -e * s * alpha - k * q;
        p.velVelCoef = e * c - q;
    } else {  // critically damped
        // With omega 2 and dt 0.5, a resting offset of 1 becomes about 0.736, with velocity
        // -0.736.
        float e = std::exp(-omega * dt), te = dt * e, f = te * omega;
        p.posPosCoef = f + e;
        p.posVelCoef = te;
        p.velPosCoef = -omega * f;
        p.velVelCoef = e - f;
    }
    return p;
}

void SpringMotion::UpdateDampedSpringMotion(float& position, float& velocity, float goal,
                                            const DampedSpringMotionParams& p) {
    // Both old values are copied first, as the new velocity needs the old position.
    float offset = position - goal, v = velocity;
    position = goal + p.posPosCoef * offset + p.posVelCoef * v;
    velocity = p.velPosCoef * offset + p.velVelCoef * v;
}

void SpringMotion::CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float goal, float dt,
                                                  float omega, float zeta) {
    UpdateDampedSpringMotion(position, velocity, goal, CalcDampedSpringMotionParams(dt, omega, zeta));
}
