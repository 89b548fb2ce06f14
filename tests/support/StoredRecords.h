#pragma once

#include <optional>

#include "platform/system/Json.h"
#include "support/RealGame.h"

namespace testing_support {

// The player profile as stored in the game's data folder, or nothing when there is none or it does
// not decode.
std::optional<engine::JsonValue> StoredProfile(const RealGame& game);
// The same for the device-only profile.
std::optional<engine::JsonValue> StoredLocalProfile(const RealGame& game);
// The level-save text ("files/PlayerLevel.json") as stored, decoded, or nothing.
std::optional<engine::JsonValue> StoredLevels(const RealGame& game);

}  // namespace testing_support
