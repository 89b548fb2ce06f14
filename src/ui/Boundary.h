#pragma once

#include "platform/engine/Component.h"

// The boundary triggers of the action games; it does nothing itself.
class Boundary : public engine::Component {};
