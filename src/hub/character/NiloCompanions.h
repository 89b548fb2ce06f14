#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Nilo {

// Nilo's eyes close and open now and then: a few quick squashes of one axis of their scale.
class NiloBlink : public engine::Component {
public:
    enum class Scale { X, Y, Z };

    Scale _EyeScale = Scale::Y;
    float _BlinkTime = 4;
    float _BlinkScale = 0.2f;
    float _BlinkDuration = 0.25f;
    int _BlinkLoops = 4;  // closed, open, closed, open
    engine::Vec3 initScale{1, 1, 1};
    bool invoking = false;

    void Blink();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();

    engine::TweenHandle repeat_;
};

// The one speech bubble of Nilo: it grows out from its tail, shows a line, and shrinks away again
// after a while. It can face either side; its text always reads left to right.
class NiloSpeech : public engine::Component {
public:
    static constexpr float GrowSeconds = 1.5f;

    static inline engine::Ref<NiloSpeech> inst;

    engine::Ref<engine::Text> _Text;

    // side: +1 as drawn, -1 mirrored.
    void Open(const std::string& text, engine::Vec3 position, float delay, float side);

    // The bubble under `parent`: its picture, then the line on its first child.
    static NiloSpeech* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;
};

// An endless gentle sway between two points (Nilo waving on the title).
class NiloWave : public engine::Component {
public:
    static constexpr engine::Vec3 From{-2.31f, 4.22f, 0};
    static constexpr engine::Vec3 To{-1.826f, 5, 0};
    static constexpr float StepSeconds = 1;

protected:
    void Awake() override;
};

}  // namespace Nilo
