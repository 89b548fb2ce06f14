#pragma once

// The door registry is ServiceDoors now; this name stays only until nothing includes it.
#include "platform/services/ServiceDoors.h"

namespace engine::services {
using Services = ServiceDoors;
}  // namespace engine::services
