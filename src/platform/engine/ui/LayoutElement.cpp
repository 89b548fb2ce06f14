/*
 * Writes a hand-set size or the ignore flag and then asks for a new layout, even when the value
 * stays the same.
 */
#include "platform/engine/ui/LayoutElement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool on) {
    ignoreLayout_ = on;
    SetDirty();
}

void LayoutElement::Set(float& field, float v) {
    field = v;
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine
