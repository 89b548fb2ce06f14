#pragma once

namespace engine {

// Frame time. Scaled time (deltaTime, time) stands still at timeScale 0; unscaled and real time go
// on. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static double time();
    static float unscaledDeltaTime();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
