/*
 * Steps a sprite renderer through a list of pictures at a set rate. Update counts _updateLeft down
 * and advances FrameIndex, while Show only swaps the picture. Past the last picture it loops, else
 * deactivates the object, else calls OnComplete.
 */
#include "ui/SpriteAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Log.h"

void SpriteAnimation::Awake() {
    _renderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteAnimation::OnEnable() {
    SetEnabled(true);
    ForcePlay(0);
}

void SpriteAnimation::ForcePlay(int index) {
    if (_frames.empty()) {
        engine::Log::Info("Stop");
        return;
    }
    _renderer = GetComponent<engine::SpriteRenderer>();
    SetEnabled(true);
    FrameIndex = index;
    Show(index);
    _updateLeft = FrameTime();
}

void SpriteAnimation::Play(int index) {
    // An animation that is already enabled keeps running from where it is.
    if (!enabled()) ForcePlay(index);
}

void SpriteAnimation::Goto(int index) {
    if (_frames.empty()) {
        engine::Log::Error("frames empty");
        return;
    }
    Show(std::clamp(index, 0, FrameCount() - 1));
    _updateLeft = FrameTime();
}

void SpriteAnimation::GotoRepeat(int index) {
    // The second modulo lifts negative indices: with 4 pictures, -1 becomes 3, and 5 becomes 1.
    if (!_frames.empty()) Goto(((index % FrameCount()) + FrameCount()) % FrameCount());
}

void SpriteAnimation::Show(int index) {
    if (index < 0 || index >= FrameCount()) return;
    if (!_renderer) {
        engine::Log::Info(gameObject()->name);
        return;
    }
    _renderer->sprite = _frames[index];
}

void SpriteAnimation::Update() {
    if (_frames.empty() || _frameRate == 0) return;
    float dt = IgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // However long the frame, at most one picture a frame: a hitch does not skip pictures.
    _updateLeft -= std::min(dt, FrameTime());
    if (_updateLeft > 0) return;
    // Adding keeps the overshoot: at 0.1 a picture, 0.03 left minus a 0.05 step gives -0.02, so
    // the next wait is 0.08.
    _updateLeft += FrameTime();
    ++FrameIndex;
    if (FrameIndex < FrameCount()) {
        Show(FrameIndex);
    } else if (Loop) {
        FrameIndex = 0;
        Show(0);
    } else if (DeactivateGOAfterPlay) {
        gameObject()->SetActive(false);
    } else if (OnComplete) {
        // Moved out and cleared before the call, so it runs once and may itself set a new
        // OnComplete.
        auto done = std::move(OnComplete);
        OnComplete = nullptr;
        done();
    }
}
