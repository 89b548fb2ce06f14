/*
 * Uses the upright world box around the object's rectangle, or a default Rect when there is no
 * RectTransform.
 */
#include "platform/engine/ui/RectMask2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ClipRect() const {
    auto* rt = RectTransform::Of(gameObject());
    return rt ? rt->WorldRect() : Rect{};
}

}  // namespace engine
