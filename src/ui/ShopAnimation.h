#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "ui/AnimationParent.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// A bottom sheet that slides up over the hub map. Requests while it is still moving are ignored.
class ShopAnimation : public AnimationParent {
public:
    engine::Ref<engine::RectTransform> _Banner;
    bool isOpening = false;
    bool isClosing = false;

    void Open() override;
    void Close() override;
    // Closed at once, without the slide.
    void QuickClose();

protected:
    void OnDisable() override;

private:
    bool CanClose() const;
};

}  // namespace Nilo
