#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/system/StaticResets.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

// Bringing an item of a scroll view into the middle of its viewport, at once or eased. Each eased
// scroll holds its view's token: a newer one on the same view makes the older one stop where it
// is, while scrolls of other views go on.
class ScrollviewExtensions {
public:
    // Eased scrolls running now (each counts until it ends, however it ends).
    static int runningLerpCoroutine;

    // The normalized position that centres the point (content coordinates from its lower-left
    // corner); an axis that cannot scroll keeps its current value.
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                       engine::Vec2 focusPoint);
    static engine::Vec2 CalculateFocusedScrollPosition(const engine::ScrollRect& scrollView,
                                                       const engine::RectTransform& item);
    static void FocusOnItem(engine::ScrollRect& scrollView, const engine::RectTransform& item);
    static engine::Routine FocusOnItemCoroutine(engine::ScrollRect& scrollView,
                                                const engine::RectTransform& item, float speed,
                                                std::function<void()> callback = {});
    static engine::Routine LerpToScrollPositionCoroutine(engine::ScrollRect& scrollView,
                                                         engine::Vec2 targetNormalizedPos, float speed);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};
