/*
 * Switches the map camera's component on and off with this object, and does nothing without a
 * camera instance.
 */
#include "hub/map/DragCameraStatus.h"

#include "hub/map/MapDragCamera.h"

namespace Nilo {

void DragCameraStatus::OnEnable() {
    if (auto camera = MapDragCamera::Instance()) camera->SetEnabled(true);
}

void DragCameraStatus::OnDisable() {
    if (auto camera = MapDragCamera::Instance()) camera->SetEnabled(false);
}

}  // namespace Nilo
