#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/AspectTable.h"

// Gives its rect an authored size for the main camera's aspect class each time it is enabled;
// extra-wide screens keep the authored size.
class AspectRectTransformSizing : public engine::Component, public AspectTable<engine::Vec2> {
protected:
    void OnEnable() override;
};
