#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/services/RemoteSettings.h"
#include "platform/system/Json.h"
#include "platform/system/StaticResets.h"
#include "services/RemoteConfigKeys.h"

namespace Nilo {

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
    int MultiHintWordSearchSilverNoteCost = 200;
    int BullseyeHintWordSearchSilverNoteCost = 300;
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
    // Settings: set them for a release. Always http or https addresses.
    std::string DiscordURL = "https://example.com/tambrel/chat";
    std::string InternalSurveyURL = "https://example.com/tambrel/survey";
    int no_ads_counter = 5;
    bool rv_inter_is_reward = true;
    int rv_inter_reward_amount = 50;
    int game_plays_before_ad = 5;
    // Never empty: an order that names no category gives the built-in one.
    std::vector<Enums::GameCategories> GameCategories{Enums::GameCategories::KitchenGames,
                                                      Enums::GameCategories::WordGames};
    std::vector<Enums::MainGames> MainGameOrder{Enums::MainGames::VodirivAdiro_Boba,
                                                Enums::MainGames::FrogSling};
    // The key under which the shop's JSON setting is fetched.
    std::string IapShop = "shop_iap";
    // The shop's JSON setting of the last fetch: always the text of a JSON object.
    std::string IapShopJson = "{}";

    // The addresses a fetch that lacks a link setting (or holds no web address there) leaves in
    // force; settings of their own, apart from the built-in ones above.
    static constexpr const char* FetchedDiscordURLDefault = "https://example.com/tambrel/community";
    static constexpr const char* FetchedInternalSurveyURLDefault = "https://example.com/tambrel/changelog";

    // Overwrites every setting, the game-category order and the shop's JSON setting from a
    // fetched set. A key that is absent, of the wrong type or unusable gives the built-in value
    // (logged when the remote side sent something); numbers outside what the game can use are
    // clamped into range (logged). MainGameOrder and IapShop are not fetched and stay.
    void ApplyFetched(const engine::services::RemoteSettings& fetched);
    // The settings the analytics keeps as user properties, named by their keys; which ones is
    // marked in the same table the fetch reads.
    engine::JsonValue UserProperties() const;

    // The categories named by the order's "GameCategoryOrder" array (member names as spelled, or
    // numbers of defined members), in order; names of nothing are skipped. Text that is no
    // JSON, an order without the array, or one that names no category at all gives the
    // built-in order.
    static std::vector<Enums::GameCategories> ReadGameCategoryOrder(const std::string& orderJson);
    // True for an http or https address with a host part: the only links taken from outside.
    static bool IsWebAddress(const std::string& url);
};

// The values in force, read as RemoteConfigValues.DailyPhraseReward. A value-initialized
// RemoteSettingValues{} holds the built-in defaults, so the whole set is put back in one step.
inline RemoteSettingValues RemoteConfigValues;
inline void ResetRemoteConfigValues() {
    RemoteConfigValues = {};
}
TAMBREL_REGISTER_RESET(kRemoteConfigValuesReset, &ResetRemoteConfigValues);

}  // namespace Nilo
