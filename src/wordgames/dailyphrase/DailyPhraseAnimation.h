#pragma once

#include "platform/engine/Object.h"
#include "ui/AnimationParent.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo {

// The open and close of the daily phrase's win and lose popups: the backdrop fades in and the
// banner drops in from above; on close it leaves downwards and the backdrop fades out.
class DailyPhraseAnimation : public AnimationParent {
public:
    static constexpr float OpenY = -35.1f;
    static constexpr float StartY = 958;
    static constexpr float CloseY = -1050;

    engine::Ref<engine::Image> _Fade;  // optional
    engine::Ref<engine::RectTransform> _Banner;

    void Open() override;
    void Close() override;
};

}  // namespace Nilo
