/*
 * Joins the engine's row layout to SLayoutGroup's tweens: coordinates the row computes arrive in
 * SetChildPosition, one axis at a time, and go on to SetPosition, which takes the target before
 * the axis.
 */
#pragma once

#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "ui/SLayoutGroup.h"

// A row whose children glide to their slots.
class SHorizontalLayoutGroup : public engine::HorizontalLayoutGroup, public SLayoutGroup {
public:
    void ForceUpdate() {}

protected:
    void OnEnable() override {
        engine::HorizontalLayoutGroup::OnEnable();
        if (!m_IsInit) StartRoutine(InitAfterTwoFrames());
    }
    void SetChildPosition(engine::RectTransform& child, int axis, float anchored) override {
        SetPosition(child, anchored, axis);
    }
};
