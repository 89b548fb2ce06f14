#pragma once

#include "platform/engine/Component.h"

// Marks an object that plays a sound effect; it does nothing itself.
class SoundEffect : public engine::Component {};
