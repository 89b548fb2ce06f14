#pragma once

#include "platform/engine/Component.h"

// Marks a graphic whose tap area is padded; it does nothing itself.
class RaycastPaddingHelper : public engine::Component {};
