/*
 * Turns a point or item inside a scroll view's content into a normalized position, then applies it
 * at once or eases towards it frame by frame. The item overload converts to content coordinates
 * and hands over to the point overload, which does the arithmetic. Eased scrolls share a table
 * with one token per view; each registers itself on starting and compares its token after every
 * frame, which is how an older scroll learns that it must stop.
 */
#include "ui/ScrollviewExtensions.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

using namespace engine;

int ScrollviewExtensions::runningLerpCoroutine = 0;

namespace {

// The newest eased scroll of each view, by the view's instance.
std::unordered_map<std::int64_t, std::uint64_t>& Tokens() {
    static std::unordered_map<std::int64_t, std::uint64_t> tokens;
    return tokens;
}
// Only ever counts up, even across ResetStatics, so a scroll started after a reset cannot share a
// token with an earlier one.
std::uint64_t nextToken = 0;

// Counts one running scroll for as long as the routine's frame lives: it is released when the
// scroll ends, is superseded, or is stopped with its owner.
struct RunningScroll {
    std::int64_t view;
    std::uint64_t token;
    explicit RunningScroll(std::int64_t v) : view(v), token(++nextToken) {
        // Overwriting the view's entry is what supersedes the scroll that held it before.
        Tokens()[view] = token;
        ++ScrollviewExtensions::runningLerpCoroutine;
    }
    ~RunningScroll() {
        --ScrollviewExtensions::runningLerpCoroutine;
        auto it = Tokens().find(view);
        // A superseded scroll must not erase the entry, which by then belongs to the newer one.
        if (it != Tokens().end() && it->second == token) Tokens().erase(it);
    }
    RunningScroll(const RunningScroll&) = delete;
    RunningScroll& operator=(const RunningScroll&) = delete;
    bool superseded() const {
        auto it = Tokens().find(view);
        // A missing entry also counts as superseded, so clearing the table stops the scrolls still
        // running.
        return it == Tokens().end() || it->second != token;
    }
};

}  // namespace

void ScrollviewExtensions::ResetStatics() {
    runningLerpCoroutine = 0;
    Tokens().clear();
}

Vec2 ScrollviewExtensions::CalculateFocusedScrollPosition(const ScrollRect& scrollView, Vec2 focusPoint) {
    Vec2 position = scrollView.normalizedPosition();
    const RectTransform* content = scrollView.content();
    const RectTransform* viewport = content ? content->parentRect() : nullptr;
    if (!content || !viewport) return position;
    const Vec2 size = content->rect().size(), scale = content->transform().localScale.xy();
    const Vec2 view = viewport->rect().size();
    // The size test also keeps the divisor positive. Content 1000 wide in a 400 viewport with the
    // focus at 500 gives (500 - 200) / 600 = 0.5; a focus at 100 comes out negative and is clamped
    // to 0.
    if (scrollView.horizontal() && size.x * scale.x > view.x)
        position.x =
            std::clamp((focusPoint.x * scale.x - view.x * 0.5f) / (size.x * scale.x - view.x), 0.0f, 1.0f);
    if (scrollView.vertical() && size.y * scale.y > view.y)
        position.y =
            std::clamp((focusPoint.y * scale.y - view.y * 0.5f) / (size.y * scale.y - view.y), 0.0f, 1.0f);
    return position;
}

Vec2 ScrollviewExtensions::CalculateFocusedScrollPosition(const ScrollRect& scrollView,
                                                          const RectTransform& item) {
    const RectTransform* content = scrollView.content();
    if (!content) return scrollView.normalizedPosition();
    const Vec2 local = content->transform().InverseTransformPoint(item.WorldCenter()).xy();
    const Vec2 size = content->rect().size();
    // The local point is measured from the pivot, so the pivot's offset is added to measure from
    // the lower-left corner: -100 with pivot 0.5 and width 1000 becomes 400.
    return CalculateFocusedScrollPosition(scrollView, local + Vec2::Scale(size, content->pivot()));
}

void ScrollviewExtensions::FocusOnItem(ScrollRect& scrollView, const RectTransform& item) {
    scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

Routine ScrollviewExtensions::FocusOnItemCoroutine(ScrollRect& scrollView, const RectTransform& item,
                                                   float speed, std::function<void()> callback) {
    Ref<ScrollRect> view(&scrollView);
    // Taken once at the start, so an item that moves during the scroll is not followed.
    const Vec2 target = CalculateFocusedScrollPosition(scrollView, item);
    co_await LerpToScrollPositionCoroutine(scrollView, target, speed);
    // Also runs when a newer scroll cut this one short, but not when the view is gone.
    if (callback && view) callback();
}

Routine ScrollviewExtensions::LerpToScrollPositionCoroutine(ScrollRect& scrollView, Vec2 targetNormalizedPos,
                                                            float speed) {
    Ref<ScrollRect> view(&scrollView);
    const RunningScroll running(scrollView.GetInstanceID());
    const Vec2 start = scrollView.normalizedPosition();
    float t = 0;
    while (view) {
        // Fast at first, then slowing: halfway through the time, three quarters of the way is
        // covered.
        const float eased = 1 - (1 - t) * (1 - t);
        view->SetNormalizedPosition(start + (targetNormalizedPos - start) * eased);
        co_await NextFrame();
        // Unscaled time keeps the scroll moving while game time is paused. A speed of 1 takes
        // about a second; the speed must be positive for the scroll to end.
        t += speed * Time::unscaledDeltaTime();
        // The view may have been destroyed during the wait, so it is tested again before use.
        if (!view || running.superseded()) co_return;  // a newer scroll of this view took over
        if (t >= 1) {
            // The last frame rarely lands on exactly 1, so the target is set outright.
            view->SetNormalizedPosition(targetNormalizedPos);
            co_return;
        }
    }
}
