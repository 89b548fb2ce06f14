#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"

namespace Nilo {

// The key names under which the remote settings carry each value of RemoteConfigValues.
struct RemoteConfigKeys {
    static constexpr const char* NumberOfGamesToDelayAdsForNewUsers = "games_to_delay_ads";
    static constexpr const char* StartingSilverNotes = "StartingSilverNotes";
    static constexpr const char* StartingGoldNotes = "StartingGoldNotes";
    static constexpr const char* StartingTickets = "StartingTickets";
    static constexpr const char* SingleHintSilverNoteCost = "SingleHintSilverNoteCost";
    static constexpr const char* MultiHintSilverNoteCost = "MultiHintSilverNoteCost";
    static constexpr const char* BullseyeHintSilverNoteCost = "BullseyeHintSilverNoteCost";
    static constexpr const char* MultiHintRevealNumber = "MultiHintRevealNumber";
    static constexpr const char* MultiHintRevealWordSearchNumber = "MultiHintRevealWordSearchNumber";
    static constexpr const char* LevelToRevealSingleHint = "LevelToRevealSingleHint";
    static constexpr const char* LevelToRevealMultiHint = "LevelToRevealMultiHint";
    static constexpr const char* LevelToRevealBullseyeHint = "LevelToRevealBullseyeHint";
    static constexpr const char* LevelToRevealWordSearchMultiHint = "LevelToRevealWordSearchMultiHint";
    static constexpr const char* LevelToRevealWordSearchBullseyeHint = "LevelToRevealWordSearchBullseyeHint";
    static constexpr const char* GoldNotesRewardedVideoWorth = "GoldNotesRewardedVideoWorth";
    static constexpr const char* NumberOfSecondsToDelayInterstitialAd = "interstitial_ad_timer";
    static constexpr const char* RewardShareAmount = "RewardShareAmount";
    static constexpr const char* ExtraWordCoinMultipler = "ExtraWordCoinMultipler";
    static constexpr const char* DailyPhraseReward = "DailyPhraseReward";
    static constexpr const char* RateUsPromptUnlockAmount = "RateUsPromptUnlockAmount";
    static constexpr const char* GoldNoteRewardFor3Letters = "GoldNoteRewardFor3Letters";
    static constexpr const char* GoldNoteRewardFor4Letters = "GoldNoteRewardFor4Letters";
    static constexpr const char* GoldNoteRewardFor5Letters = "GoldNoteRewardFor5Letters";
    static constexpr const char* GoldNoteRewardFor6Letters = "GoldNoteRewardFor6Letters";
    static constexpr const char* GoldNoteRewardFor7Letters = "GoldNoteRewardFor7Letters";
    static constexpr const char* ClosetSetDiscountPercent = "ClosetSetDiscountPercent";
    static constexpr const char* DiscordURL = "discord_url";
    static constexpr const char* InternalSurveyURL = "internal_survey_url";
    static constexpr const char* no_ads_counter = "no_ads_counter";
    static constexpr const char* rv_inter_is_reward = "rv_inter_is_reward";
    static constexpr const char* rv_inter_reward_amount = "rv_inter_reward_amount";
    static constexpr const char* game_plays_before_ad = "game_plays_before_ad";
    static constexpr const char* GameCategories = "game_category_order";
};

// The settings that the remote settings can override, each member holding its built-in default.
// Nothing here is stored: every run starts from the defaults. Main thread only.
struct RemoteSettingValues {
    int NumberOfGamesToDelayAdsForNewUsers = 5;
    int StartingSilverNotes = 200;
    int StartingGoldNotes = 0;
    int StartingTickets = 2;
    int SingleHintSilverNoteCost = 100;
    int MultiHintSilverNoteCost = 300;
    int BullseyeHintSilverNoteCost = 200;
    int MultiHintRevealNumber = 3;
    int MultiHintRevealWordSearchNumber = 2;
    int LevelToRevealSingleHint = 2;
    int LevelToRevealMultiHint = 49;
    int LevelToRevealBullseyeHint = 21;
    int LevelToRevealWordSearchMultiHint = 21;
    int LevelToRevealWordSearchBullseyeHint = 49;
    int GoldNotesRewardedVideoWorth = 50;
    float NumberOfSecondsToDelayInterstitialAd = 240;
    int RewardShareAmount = 50;
    int ExtraWordCoinMultipler = 5;
    int DailyPhraseReward = 50;
    int RateUsPromptUnlockAmount = 3;
    int GoldNoteRewardFor3Letters = 10;
    int GoldNoteRewardFor4Letters = 15;
    int GoldNoteRewardFor5Letters = 20;
    int GoldNoteRewardFor6Letters = 25;
    int GoldNoteRewardFor7Letters = 30;
    int ClosetSetDiscountPercent = 20;
    // Settings: set them for a release.
    std::string DiscordURL = "https://example.com/tambrel/chat";
    std::string InternalSurveyURL = "https://example.com/tambrel/survey";
    int no_ads_counter = 5;
    bool rv_inter_is_reward = true;
    int rv_inter_reward_amount = 50;
    int game_plays_before_ad = 5;
    // May be empty after a fetch whose order names no category.
    std::vector<Enums::GameCategories> GameCategories{Enums::GameCategories::KitchenGames,
                                                                    Enums::GameCategories::WordGames};
    std::vector<Enums::MainGames> MainGameOrder{Enums::MainGames::VodirivAdiro_Boba,
                                                              Enums::MainGames::FrogSling};
    // The key under which the shop's JSON setting is fetched.
    std::string IapShop = "shop_iap";
};

// The values in force, read as RemoteConfigValues.DailyPhraseReward. A value-initialized
// RemoteSettingValues{} holds the built-in defaults, so the whole set is put back in one step.
inline RemoteSettingValues RemoteConfigValues;

}  // namespace Nilo
