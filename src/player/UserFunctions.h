#pragma once

#include <functional>
#include <string_view>
#include <variant>

#include "app/Enums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The level hooks every game calls when a level starts, is won or is lost, and the rule every
// name entry applies. The won and lost hooks update the win totals, counters, lucky box and
// analytics at once, then queue the post-level ad step and the caller's follow-up on the routine
// runner, so that the ads and popups of a level's end never overlap.
class UserFunctions {
public:
    // The game that ended: a main game, a mini-game, or none.
    using GameKind = std::variant<std::monostate, Enums::MainGames, Enums::MiniGames>;
    // Seconds before the won-level routine is queued: the jumping and serving games let their
    // own end play out first.
    static float WonLevelDelay(const GameKind& game);

    // Games won since the program started; not saved.
    static inline int _GamesWonPerSession = 0;

    static void UserStartedGame() {}
    // The callback runs when the queue reaches it, after the ad step. With an owner (the game
    // object or component that asked), it is skipped once that owner has been destroyed.
    static void UserCompletedGame(GameKind game, std::function<void()> callback = {},
                                  engine::Ref<engine::Object> owner = {});
    // The lost-level routine goes to the front of the queue, at once; the game is not used.
    static void UserLostLevel(GameKind game, std::function<void()> callback = {},
                              engine::Ref<engine::Object> owner = {});

    // The post-level ad step of the ad manager; the routine ends once it has dealt with the ad.
    static engine::Routine HandleAdPresentation(Enums::GameWinState state);
    // The step the hooks run; tests put a recording one here. Empty: HandleAdPresentation.
    static inline std::function<engine::Routine(Enums::GameWinState)> AdStep;

    // A user name the player may keep: 6 to 25 characters once trimmed, no control characters,
    // nothing from the block list.
    static bool GetValid(std::string_view text);
    // Why a name fails the rule is told by its length alone: the length message, or else
    // "not available".
    static bool HasValidLength(std::string_view text);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
