#pragma once

// The asset folder lookup lives with the other folders now; include that header instead.
#include "platform/system/Assets.h"
