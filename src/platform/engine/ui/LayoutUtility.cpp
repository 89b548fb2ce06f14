/*
 * Answers what size an object wants by asking its active layout elements, and whether it stays out
 * of layout. Each size query picks one getter per axis and passes it to the shared selection by
 * priority, which reads the values as they are and calculates nothing. Elements that compute their
 * sizes must therefore have run their input step first.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {
// Picks the value of the highest priority that has an opinion, and the larger value on a tie. If
// priority 0 asks for 120 and priority 1 for 80, the result is 80; if priority 1 says -1, it is
// 120. With no opinion at all the result is 0.
template <class Getter>
float Property(const RectTransform& rect, Getter get) {
    float value = 0;
    // Starts near the bottom of the int range so that elements with negative priorities can still
    // be chosen.
    int bestPriority = -2147483647;
    for (auto& c : rect.gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        float v = get(*element);
        if (v < 0) continue;
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // The two sizes may come from different elements, so they can disagree: a minimum of 50 with
    // no preferred size gives 50, not 0.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const GameObject& go) {
    // Tests only the component's own enabled flag, so the answer also holds while the object is
    // inactive.
    for (auto& c : go.components())
        if (c->enabled())
            if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
                ignorer && ignorer->ignoreLayout())
                return true;
    return false;
}

}  // namespace engine
