/*
 * Merges a downloaded profile and level save into the data being played. The profile text is
 * parsed into a static remote profile and a routine is queued; that routine reads the cloud level
 * save, pauses, merges the profile fields in place, then picks a level-save text. State passes
 * between the steps through the class's statics, so the level check must finish before the field
 * merge, and the field merge before the final step. A run that gives up ends in Abandon, one that
 * goes through ends in Done, and only Done can open cloud writes.
 */
#include "player/AccountConflictManager.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "app/App.h"
#include "app/CoreExtensionMethods.h"
#include "app/CoroutineRunner.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/GameTracker.h"
#include "player/LoadingOverlay.h"
#include "player/PlayerLevels.h"
#include "player/PlayerProfile.h"
#include "player/ProfileFunctions.h"
#include "player/SaveManager.h"
#include "wardrobe/collections/CollectionProgressChecker.h"

namespace Nilo {

using engine::JsonValue;
using engine::Log;
using Game = Enums::MainGames;

namespace {

// Key of the tea shop's section in the level-save JSON, used both to count upgrades and to copy
// the section from one save to the other.
constexpr const char* kTeaShopSection = "VodirivAdiro_Boba";

// Ties a game to the addresses of its two static level fields, so that one loop can fill, merge or
// reset them.
struct LevelSlots {
    Game game;
    int* local;
    int* remote;
};

// The one list of games whose levels are merged: a game without a row here is skipped by
// CheckLevels, GetBetterAccount and ResetStatics. The array size must match the rows.
std::array<LevelSlots, 6> Levels() {
    using M = AccountConflictManager;
    return {{
        {Game::WordPuzzles, &M::localPuzzleLevel, &M::remotePuzzleLevel},
        {Game::WordSearch, &M::localSearchLevel, &M::remoteSearchLevel},
        {Game::DailyPhrase, &M::localDailyPhraseLevel, &M::remoteDailyPhraseLevel},
        {Game::VodirivAdiro_Boba, &M::localVodirivAdiro_BobaLevel, &M::remoteVodirivAdiro_BobaLevel},
        {Game::FrogSling, &M::localFrogSlingLevel, &M::remoteFrogSlingLevel},
        {Game::LilypadJump, &M::localLilypadJumpLevel, &M::remoteLilypadJumpLevel},
    }};
}

// A game with no entry counts as level 1, the same value the level fields start with.
int LevelIn(const PlayerProfile& profile, Game game) {
    const auto* data = profile._MainGameData.Find(game);
    return data ? data->Level : 1;
}

std::string Describe(std::exception_ptr error) {
    return engine::DescribeException(error);
}

// The local list, then what only the remote list holds, in its order: nothing owned on either
// device is lost.
void Unite(std::vector<std::string>& local, const std::vector<std::string>& remote) {
    // Local [a, b] with remote [b, c] gives [a, b, c]. The search also sees ids just appended, so
    // an id repeated in the remote list is added once.
    for (const auto& id : remote)
        if (std::ranges::find(local, id) == local.end()) local.push_back(id);
}

JsonValue Parsed(std::string_view text) {
    // Empty text gives null and a failed parse gives a default value. The readers below check a
    // node's type before descending, so neither adds to a count.
    if (text.empty()) return nullptr;
    auto parsed = engine::Json::Parse(text);
    return parsed.ok() ? std::move(parsed.value) : JsonValue();
}

// Null when the node is not an object or lacks the key, which lets lookups be chained. The pointer
// refers into the node, so the node must outlive it.
const JsonValue* Member(const JsonValue& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

int Elements(const JsonValue* node) {
    return node && node->is_array() ? static_cast<int>(node->size()) : 0;
}

// Adds up the integer levels in the tea shop's ContainerUpgrades: levels 2 and 3 give 5. Values
// that are not integers are skipped, and a missing section gives 0.
int UpgradeSum(const JsonValue& root) {
    const JsonValue* shop = Member(root, kTeaShopSection);
    const JsonValue* upgrades = shop ? Member(*shop, "ContainerUpgrades") : nullptr;
    int sum = 0;
    if (upgrades && upgrades->is_object())
        for (const auto& [key, level] : upgrades->items())
            if (level.is_number_integer()) sum = CoreExtensionMethods::SaturatingAdd(sum, level.get<int>());
    return sum;
}

// One progress score from three sources: 3 words in the first grid level, 2 on the search board
// and upgrades summing to 4 give 9. Absent parts add 0.
int CountIn(const JsonValue& root) {
    int n = 0;
    const JsonValue* grid = Member(root, "save_data_grid");
    const JsonValue* levels = grid ? Member(*grid, "levels") : nullptr;
    // Only the first level is counted, and the empty check has to come before front(), which is
    // undefined on an empty array.
    if (levels && levels->is_array() && !levels->empty()) {
        const JsonValue* data = Member(levels->front(), "data");
        n = Elements(data ? Member(*data, "found_words") : nullptr);
    }
    const JsonValue* search = Member(root, "wordsearch");
    const JsonValue* board = search ? Member(*search, "board") : nullptr;
    n = CoreExtensionMethods::SaturatingAdd(n, Elements(board ? Member(*board, "foundWords") : nullptr));
    return CoreExtensionMethods::SaturatingAdd(n, UpgradeSum(root));
}

// Ends a merge that could not go through: the local data stays as it is and the cloud copy stays
// untouched (writes held), but loading still finishes.
void Abandon(const std::function<void()>& callback, const std::string& why) {
    Log::Error("Account merge: " + why + "; playing on the device's data, cloud saves stay off");
    // Closed before the callback, so the overlay goes away even when there is no callback or it
    // throws.
    LoadingOverlay::Close();
    if (!callback) return;
    // A failing callback is logged and goes no further, so it cannot escape into the routine that
    // gave up.
    try {
        callback();
    } catch (...) {
        Log::Error("Account merge: the completion failed: " + Describe(std::current_exception()));
    }
}

}  // namespace

engine::Task<bool> AccountConflictManager::CompareProfileAsync(std::string remoteText,
                                                               std::function<void()> callback) {
    JsonValue remote = Parsed(remoteText);
    if (!remote.is_object()) {
        Abandon(callback, "the cloud profile cannot be read");
        co_return false;
    }
    // No starting balances: what the cloud text does not hold counts as nothing.
    remoteProfile = std::make_shared<PlayerProfile>(StartingBalances{0, 0});
    // Must be filled before the merge is queued: Merge takes no profile argument and reads this
    // static.
    remoteProfile->Deserialize(remote);
    auto runner = CoroutineRunner::instance;
    if (!runner) {
        Abandon(callback, "no routine runner to merge on");
        co_return false;
    }
    // The callback is moved only here, because the earlier exits still need it for Abandon.
    runner->AddQueue(Merge(std::move(callback)), false);
    co_return false;
}

// Takes the callback by value so that the routine's frame owns it across the waits.
engine::Routine AccountConflictManager::Merge(std::function<void()> callback) {
    // Lowered until the level check ends, since GetBetterAccount refuses to run while it is false.
    isCheckLevelsComplete = false;
    engine::Task<CloudReadState> check = CheckLevels();
    // The predicate keeps its own copy of the task's state handle and tests its done flag. The
    // wait is skipped when the check has already finished.
    std::function<bool()> checked = [state = check.state()] { return state->done; };
    if (!check.IsDone()) co_await engine::WaitUntil(checked);
    isCheckLevelsComplete = true;
    // Starts as Failed so that a check that threw is handled like a cloud read that failed.
    CloudReadState levels = CloudReadState::Failed;
    if (check.IsSucceeded())
        levels = check.Result();
    else
        Log::Error("Account merge: reading the cloud level save failed: " + Describe(check.Error()));

    // The pause comes before the failure test, so a failed read also waits the 1.25 seconds before
    // the overlay closes.
    co_await engine::WaitSecondsRealtime(SettleSeconds);
    if (levels == CloudReadState::Failed) {
        Abandon(callback, "the cloud level save could not be read");
        co_return;
    }
    // Tested after the waits, because the profile may have gone meanwhile. GetBetterAccount would
    // just return without one, and Done would then open cloud writes with nothing merged.
    if (!App::m_PlayerProfile) {
        Abandon(callback, "no profile is loaded");
        co_return;
    }
    try {
        // Edits the live profile in place, so fields merged before an exception stay merged. The
        // catch leaves without reaching Done, and so without opening writes.
        GetBetterAccount();
    } catch (...) {
        Abandon(callback, "merging the profiles failed: " + Describe(std::current_exception()));
        co_return;
    }
    Done(callback);
}

engine::Task<CloudReadState> AccountConflictManager::CheckLevels() {
    for (const auto& slot : Levels()) {
        *slot.local = App::m_PlayerProfile ? LevelIn(*App::m_PlayerProfile, slot.game) : 1;
        *slot.remote = remoteProfile ? LevelIn(*remoteProfile, slot.game) : 1;
    }
    // Cleared before the read, so that a read finding nothing cannot leave an earlier merge's text
    // to be compared.
    remoteLevelsStr.reset();
    CloudRead read = co_await CloudSaveFunctions::RetrievePlayerLevels();
    if (read.found()) remoteLevelsStr = std::move(read.text);
    co_return read.state;
}

void AccountConflictManager::GetBetterAccount() {
    if (!isCheckLevelsComplete) {
        Log::Error("GetBetterAccount called before CheckLevels completed!");
        return;
    }
    if (!App::m_PlayerProfile || !remoteProfile) return;
    PlayerProfile& local = *App::m_PlayerProfile;
    PlayerProfile& remote = *remoteProfile;

    // Goes through every named currency, not just those in the remote map; a currency missing
    // there counts as 0.
    for (const auto& currency : engine::EnumNames<Enums::Currency>::Members())
        UpdateLocalCurrencyIfGreater(currency.value, remote._PlayerEconomy);

    // Decorations are taken whole from the side with the higher count rather than united: 4 local
    // against 6 remote takes the remote map, and a tie keeps the local one.
    if (local._TotalDecorationsUnlocked < remote._TotalDecorationsUnlocked) {
        local._PlayerDecorationData = remote._PlayerDecorationData;
        // The count belongs to the map it counts.
        local._TotalDecorationsUnlocked = remote._TotalDecorationsUnlocked;
    }
    Unite(local._ItemsOwned, remote._ItemsOwned);
    Unite(local._SongsOwned, remote._SongsOwned);
    Unite(local._HintTutorialTopUps, remote._HintTutorialTopUps);
    local.CollectionsProgress = Collections::CollectionProgressChecker::DetermineFurtherProgress(
        local.CollectionsProgress, remote.CollectionsProgress);

    // Each number is maximised separately, so the result may mix devices: Count 5, Opened 2
    // against Count 3, Opened 4 gives 5 and 4.
    local._LuckyBox.Count = std::max(local._LuckyBox.Count, remote._LuckyBox.Count);
    local._LuckyBox.Opened = std::max(local._LuckyBox.Opened, remote._LuckyBox.Opened);
    local._OrdinaryBox.Opened = std::max(local._OrdinaryBox.Opened, remote._OrdinaryBox.Opened);

    // The live local level: one won while the cloud was being read must not roll back.
    for (const auto& slot : Levels()) {
        *slot.local = LevelIn(local, slot.game);
        *slot.remote = LevelIn(remote, slot.game);
        const int best = std::max(*slot.local, *slot.remote);
        // A game absent from both profiles gets no entry, even though LevelIn reports level 1 for
        // it.
        if (local._MainGameData.Contains(slot.game) || remote._MainGameData.Contains(slot.game))
            local._MainGameData.Set(slot.game, {best});
    }

    // With no local counters the whole remote tracker is taken; otherwise the counters are
    // compared one by one.
    if (local._GameTracker.Stats.empty())
        local._GameTracker = remote._GameTracker;
    else
        CompareAndUpdateGameTracker(local._GameTracker, remote._GameTracker);

    // These fields have no measure of progress, so they follow the profile's age: the remote
    // values win unless the local profile is the newer one.
    if (!ProfileFunctions::IsLocalNewer(local, remote)) {
        local._User = remote._User;
        local._NiloSkins = remote._NiloSkins;
    }
}

void AccountConflictManager::UpdateLocalCurrencyIfGreater(Enums::Currency currency,
                                                          const OrderedMap<Enums::Currency, int>& remote) {
    const int remoteAmount = remote.Get(currency, 0);
    // Takes the larger balance and never the sum: 250 local against 400 remote becomes 400.
    if (EconomyFunctionsLocal::GetCurrency(currency) < remoteAmount)
        EconomyFunctionsLocal::SetPlayerCurrency(currency, remoteAmount, true);
}

void AccountConflictManager::CompareAndUpdateGameTracker(GameTracker& local, GameTracker& remote) {
    for (const auto& [type, stat] : remote.Stats) {
        // Tested apart from the value, so a remote counter standing at 0 is still added when the
        // local set lacks it. The clone keeps the two trackers from sharing one counter object.
        const bool missing = !local.Stats.Contains(type);
        if (missing || local.GetStatValue(type) < remote.GetStatValue(type))
            local.Stats.Set(type, stat->Clone());
    }
}

void AccountConflictManager::Done(const std::function<void()>& callback) {
    // Stays false if choosing the level save throws. The later steps still run, each guarded on
    // its own, but cloud writes are not opened.
    bool chosen = false;
    try {
        auto registry = Vesko::SaveManager::Instance();
        // What the running game modes hold now, not what the last save wrote.
        GetBetterPlayerLevels(registry ? registry->Save() : PlayerLevels::_PlayerLevelsData);
        chosen = true;
    } catch (...) {
        Log::Error("Account merge: choosing the level save failed: " + Describe(std::current_exception()));
    }
    LoadingOverlay::Close();
    if (callback) {
        try {
            callback();
        } catch (...) {
            Log::Error("Account merge: the completion failed: " + Describe(std::current_exception()));
        }
    }
    try {
        reloadAllItems.Raise();
    } catch (...) {
        Log::Error("Account merge: a screen failed to redraw: " + Describe(std::current_exception()));
    }
    // Comes last and depends on the choice having succeeded, so a local save that was never
    // compared cannot replace the cloud one.
    if (chosen)
        CloudSaveFunctions::AllowWrites();
    else
        Log::Error("Account merge: the level save was not merged; cloud saves stay off");
}

void AccountConflictManager::GetBetterPlayerLevels(const std::string& localText) {
    const int a = CountFoundWords(localText);
    const int b = remoteLevelsStr ? CountFoundWords(*remoteLevelsStr) : 0;
    // A tie keeps the local text, and with no cloud text the remote side counts 0.
    const bool takeRemote = b > a;
    std::string chosen = takeRemote ? *remoteLevelsStr : localText;

    // The tea shop's bought upgrades are progress of their own: they come from the side with more.
    JsonValue chosenRoot = Parsed(chosen);
    const JsonValue otherRoot = Parsed(takeRemote ? localText : remoteLevelsStr.value_or(""));
    const JsonValue* otherShop = Member(otherRoot, kTeaShopSection);
    // Local 2 words plus upgrades 5 scores 7, remote 8 words plus upgrades 1 scores 9: the remote
    // text is chosen, then gets the local shop section because 5 is above 1. The words stay those
    // of the chosen side.
    if (chosenRoot.is_object() && otherShop && UpgradeSum(otherRoot) > UpgradeSum(chosenRoot)) {
        chosenRoot[kTeaShopSection] = *otherShop;
        chosen = engine::Json::Dump(chosenRoot);
    }

    if (chosen == PlayerLevels::_PlayerLevelsData) return;
    // Compared before the move below empties chosen. Text equal to localText is stored without a
    // reload, since it is what the running modes just saved.
    const bool replaced = chosen != localText;
    PlayerLevels::_PlayerLevelsData = std::move(chosen);
    if (!replaced) return;
    if (auto registry = Vesko::SaveManager::Instance()) registry->Reload();
}

int AccountConflictManager::CountFoundWords(std::string_view text) {
    return CountIn(Parsed(text));
}

// Puts the statics back to their initial values and drops the redraw subscribers, so no earlier
// merge's profile, text or levels carry over.
void AccountConflictManager::ResetStatics() {
    reloadAllItems.Clear();
    remoteProfile.reset();
    remoteLevelsStr.reset();
    for (const auto& slot : Levels()) *slot.local = *slot.remote = 1;
    isCheckLevelsComplete = false;
}

}  // namespace Nilo
