#pragma once

#include "platform/engine/GameObject.h"
#include "teashop/ContainerType.h"

namespace Nilo {

// A place an item can be sent to: the tray or the bin.
class IDroppable {
public:
    virtual ~IDroppable() = default;
    virtual void OnObjectDropped(engine::GameObject& dropped) = 0;
    virtual bool IsValidMove(engine::GameObject& dropped) = 0;
    // Whether an item of this type would be taken now.
    virtual bool Accepts(ContainerType type) = 0;
};

}  // namespace Nilo
