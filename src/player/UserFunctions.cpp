/*
 * Handles the end of a level and checks user names. A win is counted on the profile at once, then
 * after a delay a routine is queued that runs the ad step, when ads are due, and after it the
 * caller's follow-up; a loss takes the same path with less counting and no delay. Since counting
 * comes first, the ad decision after a win includes that win. The follow-up travels with a
 * reference to its owner, and each step works without a profile or a routine runner, with an error
 * logged.
 */
#include "player/UserFunctions.h"

#include <utility>

#include "app/App.h"
#include "app/CoreExtensionMethods.h"
#include "app/CoroutineRunner.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/GameLevelController.h"
#include "player/LocalMidnight.h"
#include "player/PlayerProfile.h"
#include "rewards/StreakManager.h"
#include "services/AdPresentation.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

using engine::Log;
using engine::Strings;
using Game = Enums::MainGames;

namespace {

void AddOne(int& total) {
    total = CoreExtensionMethods::SaturatingAdd(total, 1);
}

int GamesWonTotal() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_GameTracker.GetStatValue(StatType::GamesWonTotal)
                                : 0;
}

// The win that reaches the limit counts: with a delay of 3 games, the third win is the first with
// an ad step. Without a profile the total is taken as 0.
bool AdsDue() {
    return GamesWonTotal() >= RemoteConfigValues.NumberOfGamesToDelayAdsForNewUsers;
}

engine::Routine RunAdStep(Enums::GameWinState state) {
    // An installed AdStep replaces the built-in one until ResetStatics clears it.
    return UserFunctions::AdStep ? UserFunctions::AdStep(state) : UserFunctions::HandleAdPresentation(state);
}

// The follow-up as the queue runs it: skipped when the object that asked for it is gone, since
// a follow-up reaches into the screen of the level that ended.
std::function<void()> Bound(std::function<void()> callback, engine::Ref<engine::Object> owner) {
    return [callback = std::move(callback), owner = std::move(owner)] {
        // Tested when the callback runs, not when it is queued, because the owner can go in
        // between.
        if (owner.IsDestroyed()) {
            Log::Info("Level end: the follow-up's owner is gone; it is skipped");
            return;
        }
        callback();
    };
}

// At the end of the queue, or at once (logged) when there is no runner.
void QueueFollowUp(std::function<void()> callback, engine::Ref<engine::Object> owner) {
    if (!callback) return;
    // Wrapped before the runner is looked up, so the owner is tested on both ways out.
    auto bound = Bound(std::move(callback), std::move(owner));
    if (auto runner = CoroutineRunner::instance) {
        runner->AddQueue(std::move(bound), true);
        return;
    }
    Log::Error("Level end: no routine runner; the follow-up runs without its ad step");
    bound();
}

// Parameters are taken by value because they must live in the coroutine's own frame across the
// co_await; references could dangle by then.
engine::Routine WonLevel(std::function<void()> callback, engine::Ref<engine::Object> owner) {
    if (AdsDue()) co_await RunAdStep(Enums::GameWinState::Win);
    // Queued only once the ad step has finished, so the follow-up does not run on top of an ad.
    QueueFollowUp(std::move(callback), std::move(owner));
}

engine::Routine LostLevel(std::function<void()> callback, engine::Ref<engine::Object> owner) {
    Log::Info("total ad count: " + std::to_string(GamesWonTotal()) + " : " +
              std::to_string(RemoteConfigValues.NumberOfGamesToDelayAdsForNewUsers));
    // UserLostLevel does not raise the total tested here, so a loss brings the first ad no closer.
    if (AdsDue()) co_await RunAdStep(Enums::GameWinState::Lose);
    QueueFollowUp(std::move(callback), std::move(owner));
}

void QueueLevelEnd(bool end, std::function<void()> callback, engine::Ref<engine::Object> owner,
                   engine::Routine (*routine)(std::function<void()>, engine::Ref<engine::Object>)) {
    // Without a runner nothing would drive the routine, so it is not created: the ad step falls
    // away and the follow-up still gets its turn through QueueFollowUp.
    if (auto runner = CoroutineRunner::instance) {
        runner->AddQueue(routine(std::move(callback), std::move(owner)), end);
        return;
    }
    QueueFollowUp(std::move(callback), std::move(owner));
}

void CountWin(PlayerProfile& profile, const UserFunctions::GameKind& game) {
    profile._IsNewAccount = false;
    // The three word games share one total and the other main games have their own. A kind that is
    // neither a main game nor a mini game adds only to the session and overall counts.
    if (const auto* main = std::get_if<Game>(&game)) {
        switch (*main) {
            case Game::WordPuzzles:
            case Game::WordSearch:
            case Game::DailyPhrase:
                AddOne(profile._TotalWordGamesWon);
                break;
            case Game::VodirivAdiro_Boba:
                AddOne(profile._TotalKitchenGamesWon);
                break;
            case Game::FrogSling:
                AddOne(profile._TotalFrogSlingGames);
                break;
            case Game::LilypadJump:
                AddOne(profile._TotalLilypadJumpGames);
                break;
        }
    } else if (std::holds_alternative<Enums::MiniGames>(game)) {
        AddOne(profile._TotalMiniGamesWon);
    }
    AddOne(UserFunctions::_GamesWonPerSession);
    AddOne(profile._TotalGamesWon);

    // Filled after the totals were raised, so the reported totals include this win.
    engine::JsonValue properties = engine::JsonValue::object();
    properties["total_minigames_won"] = profile._TotalMiniGamesWon;
    properties["total_word_games_won"] = profile._TotalWordGamesWon;
    properties["total_kitchen_games_won"] = profile._TotalKitchenGamesWon;
    properties["total_levels_completed"] = profile._TotalGamesWon;
    properties["word_puzzle_level"] = GameLevelController::GetLevel(Game::WordPuzzles);
    properties["word_search_level"] = GameLevelController::GetLevel(Game::WordSearch);
    properties["daily_phrase_level"] = GameLevelController::GetLevel(Game::DailyPhrase);
    properties["vodiriv_adiro_dedo_dorov_level"] = GameLevelController::GetLevel(Game::VodirivAdiro_Boba);
    properties["frog_sling_level"] = GameLevelController::GetLevel(Game::FrogSling);
    properties["lilypad_jump_level"] = GameLevelController::GetLevel(Game::LilypadJump);
    engine::services::ServiceDoors::analytics().SetUserProperties(properties);

    profile._LuckyBox.IncreaseCount(1);
    // A loss raises this counter too, as it counts levels played, whereas GamesWonTotal goes up
    // for wins alone.
    profile._GameTracker.IncrementStat(StatType::GamesWonAd);
    profile._GameTracker.IncrementStat(StatType::GamesWonTotal);
    // A reached fifth day stops the count: the prize waits, and the day's wins no longer add up.
    if (StreakManager::IsStreakAvailable() && !StreakManager::IsDailyGoalCompleted() &&
        !StreakManager::IsStreakGoalCompleted())
        profile._GameTracker.IncrementStat(StatType::DailyWins, LocalMidnight::TimeUntilNext());
}

bool IsControl(char32_t c) {
    // Takes in 0x00 to 0x1F and 0x7F to 0x9F; 0xA0, the no-break space, is not a control character
    // and passes.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

float UserFunctions::WonLevelDelay(const GameKind& game) {
    if (const auto* main = std::get_if<Game>(&game)) {
        if (*main == Game::VodirivAdiro_Boba || *main == Game::FrogSling) return 2;
        if (*main == Game::LilypadJump) return 1.5f;
    }
    // Mini games and the remaining main games do not wait, but still go through the delayed call.
    return 0;
}

void UserFunctions::UserCompletedGame(GameKind game, std::function<void()> callback,
                                      engine::Ref<engine::Object> owner) {
    if (auto profile = App::m_PlayerProfile)
        CountWin(*profile, game);
    else
        Log::Error("Level end: a won level without a loaded profile is not counted");

    // Unscaled, and unbound: the routine must reach the queue even when the level's scene is gone.
    engine::DOVirtual::DelayedCall(
        WonLevelDelay(game),
        [callback = std::move(callback), owner = std::move(owner)]() mutable {
            // The captures are moved out, which the mutable lambda allows, so it must fire no more
            // than once.
            QueueLevelEnd(true, std::move(callback), std::move(owner), &WonLevel);
        },
        true);
}

// The kind of game is ignored, since a loss has no total per game and no delay.
void UserFunctions::UserLostLevel(GameKind, std::function<void()> callback,
                                  engine::Ref<engine::Object> owner) {
    if (auto profile = App::m_PlayerProfile)
        profile->_GameTracker.IncrementStat(StatType::GamesWonAd);
    else
        Log::Error("Level end: a lost level without a loaded profile is not counted");
    // Runs with or without a profile: a missing one costs the count, not the follow-up.
    QueueLevelEnd(false, std::move(callback), std::move(owner), &LostLevel);
}

engine::Routine UserFunctions::HandleAdPresentation(Enums::GameWinState state) {
    return PostLevelAdStep(state);
}

bool UserFunctions::HasValidLength(std::string_view text) {
    // Counts code points rather than bytes, without blanks at the ends: "Zoë Ann" is 7 long
    // although it takes 8 bytes, and " Anna1 " is 5 and too short.
    const std::size_t length = Strings::CodePointCount(Strings::Trim(Strings::ToLower(text)));
    return length >= 6 && length <= 25;
}

bool UserFunctions::GetValid(std::string_view text) {
    if (!HasValidLength(text)) return false;
    const std::string lower = Strings::ToLower(Strings::Trim(text));
    // Matched anywhere in the lower-case name, so capitals make no difference and a longer word
    // that contains an entry is refused as well.
    for (std::string_view blocked : {"198964", "vagina"})
        if (lower.find(blocked) != std::string::npos) return false;
    // The name travels to the cloud and onto labels: nothing that is no plain text.
    if (!Strings::IsValidUtf8(text)) return false;
    // Decoded only after the UTF-8 test has passed. The untrimmed text is searched, so a tab at
    // either end is refused even though the length test does not count it.
    for (char32_t c : Strings::ToCodePoints(text))
        if (IsControl(c)) return false;
    return !Strings::Trim(text).empty();
}

void UserFunctions::ResetStatics() {
    // Clears the session's count only; the lasting totals live on the profile.
    _GamesWonPerSession = 0;
    AdStep = nullptr;
}

}  // namespace Nilo
