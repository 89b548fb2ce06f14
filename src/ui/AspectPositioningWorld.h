#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/AspectTable.h"

// Puts its object at an authored world position for the main camera's aspect class, when made
// and on every enable while `_DoInstant` is set, or when Set is called.
class AspectPositioningWorld : public engine::Component, public AspectTable<engine::Vec3> {
public:
    engine::Vec3 ExtraWide;
    bool _DoInstant = true;

    // Moves the object and returns where it now stands.
    engine::Vec3 Set();

protected:
    void Awake() override;
    void OnEnable() override;
};
