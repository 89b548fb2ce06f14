#pragma once

#include "app/Enums.h"
#include "platform/engine/Routine.h"

namespace Nilo {

// The post-level ad step, run by the level hooks on the routine queue once the player has won
// enough games: the one-time notice that ads are coming, then an interstitial under the placement
// of the outcome. It ends when the ad is on screen (not when it closes), at once when no ad may
// show, and in any case within the ad manager's first-report time.
engine::Routine PostLevelAdStep(Enums::GameWinState state);

}  // namespace Nilo
