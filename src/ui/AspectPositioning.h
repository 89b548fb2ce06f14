#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/AspectTable.h"

// Puts its rect at an authored anchored position for the main camera's aspect class when it is
// made. Extra-wide screens have no entry and keep the authored position.
class AspectPositioning : public engine::Component, public AspectTable<engine::Vec2> {
protected:
    void Awake() override;
};
