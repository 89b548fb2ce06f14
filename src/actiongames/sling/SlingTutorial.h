#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Sequence.h"

namespace Nilo {

// The first level's hint: a hand that fades in, pulls down, fades out, until the first press.
class SlingTutorial : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Sequence mySequence;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Nilo
