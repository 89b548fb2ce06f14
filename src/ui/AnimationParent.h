#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Nilo {

// The common base of every popup's and panel's open and close animation, so that the shared UI
// operations can open and close a panel without knowing how it moves. Subclasses override both
// and call the base first.
class AnimationParent : public engine::Component {
public:
    // The panel object the animation shows on open and hides (or destroys) on close; whether it is
    // active is whether the panel is open.
    engine::Ref<engine::GameObject> _ObjToDeactivate;

    virtual void Open() {}
    virtual void Close() {}
};

}  // namespace Nilo
