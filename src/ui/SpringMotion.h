#pragma once

// A damped spring pulling a value toward a goal, stepped exactly for any frame time: the step's
// coefficients depend only on the frame time, the angular frequency and the damping ratio.
class SpringMotion {
public:
    struct DampedSpringMotionParams {
        float posPosCoef = 1, posVelCoef = 0, velPosCoef = 0, velVelCoef = 1;
    };

    static DampedSpringMotionParams CalcDampedSpringMotionParams(float dt, float angularFrequency,
                                                                 float dampingRatio);
    static void UpdateDampedSpringMotion(float& position, float& velocity, float goal,
                                         const DampedSpringMotionParams& p);
    static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float goal, float dt,
                                               float angularFrequency, float dampingRatio);
};
