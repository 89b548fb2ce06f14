#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Ties the map camera's dragging and zooming to this object being shown: a screen that hides the
// map also stops the camera following the fingers under it.
class DragCameraStatus : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Nilo
