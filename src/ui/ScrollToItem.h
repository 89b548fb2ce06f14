#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Nilo {

// On a scroll view: brings one of its content's children into the middle, at once and then eased.
class ScrollToItem : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> itemToScrollTo;

    // The content's child at the index; outside the content nothing moves (logged). The callback
    // runs at once either way.
    void ScrollTo(int childIndex, std::function<void()> callback = {});
    void ScrollTo(engine::RectTransform* child, std::function<void()> callback = {});
    // The content's child rect at the index, or null.
    engine::RectTransform* GetChildRect(int index) const;
    // Where the remembered item sits along the content's children, as a horizontal position.
    float GetNormalizedPosition() const;

protected:
    void Awake() override;

private:
    engine::ScrollRect* View();
};

}  // namespace Nilo
