#pragma once

#include "platform/system/Json.h"

namespace Vesko {

// The word games read their level files and level-save sections with the engine's JSON document,
// so the shared JSON helpers serve them unchanged.
using JSONNode = engine::JsonValue;

}  // namespace Vesko
