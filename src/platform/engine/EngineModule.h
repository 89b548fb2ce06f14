#pragma once

namespace engine {

// The frame's phases, in order.
enum class FramePhase {
    SceneChanges,  // queued scene loads and unloads
    Input,
    FixedStep,  // after each FixedUpdate pass: the physics step
    Start,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Layout,
    Render,
    EndOfFrame,
    Destroy,
};

// A part of the engine that the frame loop drives (tweens, UI, input, physics, audio). The
// engine makes its own modules when it starts, in frame order; others are made on first use.
// All live as long as the engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnPhase(FramePhase) {}
    // The platform's notices, after the components have heard them.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Objects or components were just destroyed: what the module keeps bound to them goes now.
    virtual void OnObjectsDestroyed() {}
    // Called when the engine shuts down, before any object is destroyed.
    virtual void OnShutdown() {}
};

}  // namespace engine
