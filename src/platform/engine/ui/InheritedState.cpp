/*
 * Builds the state from the root down, each object narrowing or replacing what its parent passed
 * on. A caller walking the tree itself must enter parents before children.
 */
#include "platform/engine/ui/InheritedState.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"

namespace engine {

InheritedState InheritedState::Of(const GameObject& go) {
    InheritedState state = go.parent() ? Of(*go.parent()) : InheritedState{};
    state.Enter(go);
    return state;
}

void InheritedState::Enter(const GameObject& go) {
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            // Ignoring the parents replaces the three group values but leaves the clip alone.
            // Otherwise they combine: alpha 0.5 under 0.5 gives 0.25.
            if (group->ignoreParentGroups()) {
                alpha = group->alpha();
                interactable = group->interactable();
                blocksRaycasts = group->blocksRaycasts();
            } else {
                alpha *= group->alpha();
                interactable = interactable && group->interactable();
                blocksRaycasts = blocksRaycasts && group->blocksRaycasts();
            }
        } else if (auto* mask = dynamic_cast<const RectMask2D*>(c.get())) {
            Rect r = mask->ClipRect();
            if (clipped) {
                float x0 = std::max(clip.xMin(), r.xMin()), y0 = std::max(clip.yMin(), r.yMin());
                float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
                // Masks that do not overlap leave a clip of zero size, never a negative one.
                r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
            }
            clip = r;
            clipped = true;
        }
    }
}

bool InheritedState::ClipContains(Vec2 p) const {
    // Without a mask every point passes; with one, points on its border count as inside.
    return !clipped || (p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() && p.y <= clip.yMax());
}

}  // namespace engine
