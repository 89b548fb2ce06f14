/*
 * Picks a child of the scroll view's content by index or by rect, remembers it and brings it to
 * the middle through ScrollviewExtensions. The index overload only resolves the child and passes
 * it to the rect overload, which does the moving. GetNormalizedPosition works from the remembered
 * item and gives 0 while none is set.
 */
#include "ui/ScrollToItem.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/system/Log.h"
#include "ui/ScrollviewExtensions.h"

namespace Nilo {

using namespace engine;

void ScrollToItem::Awake() {
    scrollRect = GetComponent<ScrollRect>();
}

ScrollRect* ScrollToItem::View() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    return scrollRect.get();
}

// Being const, this looks the scroll view up without storing it, so it also works before Awake has
// run.
RectTransform* ScrollToItem::GetChildRect(int index) const {
    const ScrollRect* view = scrollRect ? scrollRect.get() : GetComponent<ScrollRect>();
    const RectTransform* content = view ? view->content() : nullptr;
    if (!content || index < 0 || index >= content->gameObject()->childCount()) return nullptr;
    return RectTransform::Of(content->gameObject()->GetChild(index));
}

void ScrollToItem::ScrollTo(int childIndex, std::function<void()> callback) {
    RectTransform* child = GetChildRect(childIndex);
    if (child) return ScrollTo(child, std::move(callback));
    Log::Warning("ScrollToItem: " + name() + " has no item " + std::to_string(childIndex) +
                 "; nothing moves");
    if (callback) callback();
}

void ScrollToItem::ScrollTo(RectTransform* child, std::function<void()> callback) {
    ScrollRect* view = View();
    if (view && child && view->content()) {
        itemToScrollTo = child;
        // The jump comes first, so the eased scroll starts from where the jump left the view.
        ScrollviewExtensions::FocusOnItem(*view, *child);
        StartRoutine(ScrollviewExtensions::FocusOnItemCoroutine(*view, *child, 1));
    } else if (!child) {
        Log::Warning("ScrollToItem: nothing to scroll to on " + name());
    }
    // Runs right after the scroll is started, not when the easing ends.
    if (callback) callback();
}

float ScrollToItem::GetNormalizedPosition() const {
    const ScrollRect* view = scrollRect.get();
    const RectTransform* content = view ? view->content() : nullptr;
    const RectTransform* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport || !itemToScrollTo) return 0;
    const int itemIndex = itemToScrollTo->gameObject()->GetSiblingIndex();
    float sum = 0, total = 0;
    const GameObject& parent = *content->gameObject();
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject* child = parent.GetChild(i);
        const RectTransform* rect = RectTransform::Of(child);
        // Inactive children count in neither sum, though they still take up an index.
        if (!rect || !child->activeSelf()) continue;
        const auto* layout = child->GetComponent<LayoutElement>();
        const float width = layout ? layout->preferredWidth() : rect->rect().width;
        if (i <= itemIndex) sum += width;
        total += width;
    }
    const float viewWidth = viewport->rect().width;
    // Content exactly as wide as the viewport would divide by zero.
    if (total - viewWidth == 0) return 0;
    // With five items 200 wide in a 400 viewport, index 2 gives (600 - 200) / (1000 - 400) - 0.05,
    // about 0.62.
    return std::clamp((sum - viewWidth / 2) / (total - viewWidth) - 0.05f, 0.0f, 1.0f);
}

}  // namespace Nilo
