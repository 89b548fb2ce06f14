#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// Press feedback: the button shrinks while held and springs back. A drag that starts on it goes on
// to the scroll view behind, and the press then ends without a click.
class ButtonVisuals : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> buttonRect;
    engine::Vec3 pressedScale{0.9f, 0.9f, 0.9f};
    engine::Vec3 customInitScale{0, 0, 0};
    float animationDuration = 0.1f;
    engine::Vec3 initialScale{1, 1, 1};
    engine::TweenHandle currentTweener;
    bool isDragging = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ScaleTo(engine::Vec3 target);
    void SetButtonOn(bool on);
};
