#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Marks an object that exists only for developers in the authoring view: it hides itself at once.
class DevObject : public engine::Component {
public:
    int _LevelToAppearOn = 2;

protected:
    void OnEnable() override;
};

}  // namespace Nilo
