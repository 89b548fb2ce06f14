#pragma once

#include "platform/engine/Component.h"

// Marks an object particles are drawn towards; it does nothing itself.
class ParticleAttractor : public engine::Component {};
