#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Sprite.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

// Flips a world sprite or a UI image through its frames: an intro of the first frames once, then
// (when looping) the frames after it over and over.
class RendererAnimation : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Image> _uiImage;
    float _frameRate = 10;
    bool IgnoreTimeScale = false;
    bool Loop = false;
    bool PlayOnStart = true;
    bool DeactivateGOAfterPlay = false;
    std::vector<engine::SpriteRef> _frames;
    std::function<void()> OnComplete;
    int FrameIndex = 0;
    float _updateLeft = 0;
    int InitialFramesToPlay = 0;
    int _initialFramesCounter = 0;
    bool _initialFramesFinished = false;

    int FrameCount() const { return static_cast<int>(_frames.size()); }
    bool IsPlaying() const { return enabled(); }
    float FrameTime() const { return 1 / _frameRate; }
    float Fps() const { return _frameRate; }
    void SetFps(float fps) { _frameRate = fps; }
    float EstimatedDuration() const { return FrameTime() * FrameCount(); }

    void Play(int index);
    void ForcePlay(int index);
    void Stop() { SetEnabled(false); }
    void Goto(int index);
    void GotoRepeat(int index);
    void GotoStop(int index);
    void SetSprite(const engine::SpriteRef& sprite);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void FindRenderers();
    // Into 0..count - 1, counting round from either end; needs frames.
    int Wrapped(int index) const;
};
