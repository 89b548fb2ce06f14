/*
 * Links an item to its tray; on removal the tray is told once, then forgotten.
 */
#include "teashop/DraggableItem.h"

#include "teashop/TrayDroppable.h"

namespace Nilo {

void DraggableItem::SetTrayReference(TrayDroppable* tray) {
    trayReference = engine::Ref<TrayDroppable>(tray);
}

void DraggableItem::NotifyTrayObjectRemoved() {
    if (trayReference) trayReference->OnObjectRemoved();
    trayReference.Reset();
}

}  // namespace Nilo
