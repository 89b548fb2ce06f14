#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Enums.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/system/StaticResets.h"
#include "player/CloudSaveFunctions.h"
#include "player/OrderedMap.h"

namespace Nilo {

class GameTracker;
class PlayerProfile;

// Merges the cloud copy of the player's profile into the one played on this device, field by
// field, taking whichever side shows more progress, and keeps the level-save text of the side
// with more work in progress. It runs as one routine at the front of the routine runner, ends by
// closing the loading overlay and calling the caller back, and tells the screens to redraw.
// Cloud writes open again only after a merge that went through; a merge that cannot read what
// the cloud holds, or fails on the way, changes nothing more and leaves the cloud copy alone.
// Main thread only.
class AccountConflictManager {
public:
    using LoadSaveDelegate = engine::Event<>;
    // Raised at the end of every merge: screens redraw from the merged profile.
    static inline LoadSaveDelegate reloadAllItems;

    // Real seconds between reading the cloud level save and merging.
    static constexpr double SettleSeconds = 1.25;

    static inline std::shared_ptr<PlayerProfile> remoteProfile;
    // The cloud level-save text of this merge; nothing when the cloud holds none.
    static inline std::optional<std::string> remoteLevelsStr;
    // The levels as the level step found them.
    static inline int localPuzzleLevel = 1, localSearchLevel = 1, localDailyPhraseLevel = 1,
                      localVodirivAdiro_BobaLevel = 1, localFrogSlingLevel = 1, localLilypadJumpLevel = 1;
    static inline int remotePuzzleLevel = 1, remoteSearchLevel = 1, remoteDailyPhraseLevel = 1,
                      remoteVodirivAdiro_BobaLevel = 1, remoteFrogSlingLevel = 1, remoteLilypadJumpLevel = 1;
    static inline bool isCheckLevelsComplete = false;

    // Queues the merge of the cloud profile text the account check has read, next on the routine
    // runner, and answers false at once; the callback runs when the merge has ended, whichever way.
    static engine::Task<bool> CompareProfileAsync(std::string remoteText, std::function<void()> callback);

    // Records the levels and reads the cloud level-save text; Failed when it could not be read.
    static engine::Task<CloudReadState> CheckLevels();
    // The field-by-field merge of remoteProfile into the live profile.
    static void GetBetterAccount();
    static void UpdateLocalCurrencyIfGreater(Enums::Currency currency,
                                             const OrderedMap<Enums::Currency, int>& remote);
    // Each remote counter whose current value is above the local one's (or that the local set
    // lacks) replaces it whole. A timed counter past its deadline counts 0.
    static void CompareAndUpdateGameTracker(GameTracker& local, GameTracker& remote);
    // Level-save choice, overlay closed, callback, redraw.
    static void Done(const std::function<void()>& callback);
    // Keeps the local text or takes the cloud one, by CountFoundWords; the tea shop's section
    // comes from the side with the more upgrades. The running game modes reload what changed.
    static void GetBetterPlayerLevels(const std::string& localText);
    // Words found in the in-progress word levels plus the tea shop's upgrade levels.
    static int CountFoundWords(std::string_view text);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    static engine::Routine Merge(std::function<void()> callback);
};

}  // namespace Nilo
