#pragma once

// The UI draws the same pictures as the world: one sprite record for both.
#include "platform/engine/render/Sprite.h"
