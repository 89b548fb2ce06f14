/*
 * The engine's grid works out the cells and SLayoutGroup moves the children: the SetChildPosition
 * override passes each coordinate, one axis at a time, to SetPosition.
 */
#pragma once

#include "platform/engine/ui/GridLayoutGroup.h"
#include "ui/SLayoutGroup.h"

// A grid whose children glide to their cells.
class SGridLayoutGroup : public engine::GridLayoutGroup, public SLayoutGroup {
protected:
    void OnEnable() override {
        engine::GridLayoutGroup::OnEnable();
        if (!m_IsInit) StartRoutine(InitAfterTwoFrames());
    }
    void SetChildPosition(engine::RectTransform& child, int axis, float anchored) override {
        SetPosition(child, anchored, axis);
    }
};
