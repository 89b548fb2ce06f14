/*
 * Sizes a rect to its minimum or preferred layout size, per axis. A change of mode, rect size or
 * enabled state only queues a rebuild; the resizing happens in Fit, reached through the layout
 * controller methods.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontal_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    vertical_ = mode;
    SetDirty();
}

void ContentSizeFitter::OnEnable() {
    CanvasModule::Get();
    if (auto* rt = RectTransform::Of(gameObject()))
        sizeSubscription_ = rt->sizeChanged().Subscribe([this] { SetDirty(); });
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    sizeSubscription_.Reset();
    // Marks directly and not through SetDirty, whose enabled check could drop the request while
    // the component is being disabled.
    if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::SetDirty() {
    if (!isActiveAndEnabled()) return;
    if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontal_ : vertical_;
    auto* rt = RectTransform::Of(gameObject());
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
