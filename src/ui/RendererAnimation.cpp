/*
 * The component's enabled flag doubles as the playing flag: ForcePlay sets it, and Stop, GotoStop
 * or an Update with nothing to play clears it. ForcePlay also resets the intro and the countdown
 * in `_updateLeft`; Update runs that countdown and advances FrameIndex. Sprites reach the screen
 * through SetSprite, which prefers the world renderer to the UI image.
 */
#include "ui/RendererAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"

void RendererAnimation::FindRenderers() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _uiImage = GetComponent<engine::Image>();
}

void RendererAnimation::Awake() {
    FindRenderers();
}

void RendererAnimation::OnEnable() {
    if (!PlayOnStart) return;
    SetEnabled(true);
    ForcePlay(0);
}

void RendererAnimation::ForcePlay(int index) {
    if (_frames.empty()) {
        engine::Log::Info("Stop");
        SetEnabled(false);
        return;
    }
    // Looked up again, so a renderer added since Awake is found.
    FindRenderers();
    _initialFramesFinished = false;
    SetEnabled(true);
    FrameIndex = index;
    // Only the sprite shown is clamped; FrameIndex keeps the raw index, and Update wraps it when
    // showing a frame.
    SetSprite(_frames[std::clamp(index, 0, FrameCount() - 1)]);
    _updateLeft = FrameTime();
    _initialFramesCounter = InitialFramesToPlay;
}

// Ignored while already playing; ForcePlay restarts.
void RendererAnimation::Play(int index) {
    if (!enabled()) ForcePlay(index);
}

void RendererAnimation::GotoStop(int index) {
    SetEnabled(false);
    Goto(index);
}

// Leaves FrameIndex alone, so a running animation carries on from its old place at the next step.
void RendererAnimation::Goto(int index) {
    if (_frames.empty()) {
        engine::Log::Error("Frames empty");
        return;
    }
    SetSprite(_frames[std::clamp(index, 0, FrameCount() - 1)]);
    _updateLeft = FrameTime();
}

void RendererAnimation::GotoRepeat(int index) {
    if (!_frames.empty()) Goto(Wrapped(index));
}

int RendererAnimation::Wrapped(int index) const {
    int count = FrameCount();
    // The second modulo handles negatives: with 4 frames, -1 gives -1, then 3, then 3; 9 gives 1.
    return ((index % count) + count) % count;
}

void RendererAnimation::SetSprite(const engine::SpriteRef& sprite) {
    if (_spriteRenderer)
        _spriteRenderer->sprite = sprite;
    else if (_uiImage)
        _uiImage->SetSprite(sprite);
}

void RendererAnimation::Update() {
    // A rate of 0 would make FrameTime divide by zero.
    if (_frames.empty() || _frameRate == 0) {
        SetEnabled(false);
        return;
    }
    float dt = IgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Capped at one frame's time, so a long hitch never skips frames: at 10 frames a second, 0.5
    // seconds counts as 0.1.
    _updateLeft -= std::min(dt, FrameTime());
    if (_updateLeft > 0) return;
    _updateLeft += FrameTime();
    int count = FrameCount();
    if (!_initialFramesFinished) {
        ++FrameIndex;
        // With 6 frames and an intro of 2, index 2 ends the intro; looping then runs 2 to 5 and
        // returns to 2.
        if (FrameIndex >= InitialFramesToPlay) {
            _initialFramesFinished = true;
            FrameIndex = Wrapped(InitialFramesToPlay);
        }
    } else if (Loop) {
        ++FrameIndex;
        // Back to the first frame after the intro; an intro as long as the list or longer wraps.
        if (FrameIndex >= count) FrameIndex = Wrapped(_initialFramesCounter);
    }
    // Wrapped also for an authored start or intro below 0.
    SetSprite(_frames[Wrapped(FrameIndex)]);
}
