/*
 * Builds canvases, rects and images in one call for the UI tests. An image is made on top of a
 * rect, and a canvas is created without a parent, as the root of its tree.
 */
#pragma once

#include <string>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace ui_test {

// A 1280x720 screen with helpers to build UI trees.
class UiFixture : public testing_support::EngineTest {
protected:
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* rt = engine::RectTransform::Create(name, nullptr);
        auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A rect of `size` at `pos` from the centre of its parent.
    static engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                           engine::Vec2 pos, engine::Vec2 size) {
        // Anchors and pivot stay as Create leaves them. The position counts from the parent's
        // centre, and the size equals the size delta, as long as those defaults put both anchors
        // and the pivot in the middle.
        auto* rt = engine::RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                    engine::Vec2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }
};

}  // namespace ui_test
