#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "teashop/ContainerType.h"

namespace Nilo {

class TrayDroppable;
class UIDragger;

// An item a container sent: what it is, and the tray holding it (a cup).
class DraggableItem : public engine::Component {
public:
    ContainerType type = ContainerType::Cups;
    engine::Ref<TrayDroppable> trayReference;
    // A container's own object (the milk jug): set to that container, which takes it back.
    engine::Ref<UIDragger> owner;

    void SetTrayReference(TrayDroppable* tray);
    void NotifyTrayObjectRemoved();
};

}  // namespace Nilo
