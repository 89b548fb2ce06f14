/*
 * Joins the engine's column layout to SLayoutGroup's tweens: the override of SetChildPosition
 * hands over each coordinate, so the layout decides the slot and SetPosition the motion.
 */
#pragma once

#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "ui/SLayoutGroup.h"

// A column whose children glide to their slots.
class SVerticalLayoutGroup : public engine::VerticalLayoutGroup, public SLayoutGroup {
protected:
    void OnEnable() override {
        engine::VerticalLayoutGroup::OnEnable();
        if (!m_IsInit) StartRoutine(InitAfterTwoFrames());
    }
    void SetChildPosition(engine::RectTransform& child, int axis, float anchored) override {
        SetPosition(child, anchored, axis);
    }
};
