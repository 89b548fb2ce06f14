#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "teashop/ContainerType.h"

namespace Nilo {

class TrayDroppable;

// An item a container sent: what it is, and the tray holding it (a cup).
class DraggableItem : public engine::Component {
public:
    ContainerType type = ContainerType::Cups;
    engine::Ref<TrayDroppable> trayReference;

    void SetTrayReference(TrayDroppable* tray);
    void NotifyTrayObjectRemoved();
};

}  // namespace Nilo
