#pragma once

#include "platform/engine/Component.h"

// Shows every direct child of its object each time it is enabled.
class EnableAllChildren : public engine::Component {
protected:
    void OnEnable() override;
};
