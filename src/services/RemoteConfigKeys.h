/*
 * Holds the strings that ApplyFetched passes to the remote settings and that UserProperties uses
 * again as property names. The two sides meet only through these texts: a string changed here
 * alone makes the fetch ask for another key, and the setting then falls back to its default. For a
 * setting that is reported, the same change also renames its analytics property.
 */
#pragma once

namespace Nilo {

// The key names under which the remote settings carry each value of RemoteConfigValues; the
// members are named like the values they carry.
struct RemoteConfigKeys {
    // The text differs from the member name here, so use the constant and do not spell the key
    // from the member.
    static constexpr const char* NumberOfGamesToDelayAdsForNewUsers = "games_to_delay_ads";
    static constexpr const char* StartingSilverNotes = "StartingSilverNotes";
    static constexpr const char* StartingGoldNotes = "StartingGoldNotes";
    static constexpr const char* StartingTickets = "StartingTickets";
    static constexpr const char* SingleHintSilverNoteCost = "SingleHintSilverNoteCost";
    static constexpr const char* MultiHintSilverNoteCost = "MultiHintSilverNoteCost";
    static constexpr const char* BullseyeHintSilverNoteCost = "BullseyeHintSilverNoteCost";
    static constexpr const char* MultiHintWordSearchSilverNoteCost = "MultiHintWordSearchSilverNoteCost";
    static constexpr const char* BullseyeHintWordSearchSilverNoteCost =
        "BullseyeHintWordSearchSilverNoteCost";
    static constexpr const char* MultiHintRevealNumber = "MultiHintRevealNumber";
    static constexpr const char* MultiHintRevealWordSearchNumber = "MultiHintRevealWordSearchNumber";
    static constexpr const char* LevelToRevealSingleHint = "LevelToRevealSingleHint";
    static constexpr const char* LevelToRevealMultiHint = "LevelToRevealMultiHint";
    static constexpr const char* LevelToRevealBullseyeHint = "LevelToRevealBullseyeHint";
    static constexpr const char* LevelToRevealWordSearchMultiHint = "LevelToRevealWordSearchMultiHint";
    static constexpr const char* LevelToRevealWordSearchBullseyeHint = "LevelToRevealWordSearchBullseyeHint";
    static constexpr const char* GoldNotesRewardedVideoWorth = "GoldNotesRewardedVideoWorth";
    // Read as a floating-point number of seconds, unlike the whole-number amounts and levels
    // around it, so it has no row in the integer table.
    static constexpr const char* NumberOfSecondsToDelayInterstitialAd = "interstitial_ad_timer";
    static constexpr const char* RewardShareAmount = "RewardShareAmount";
    // The spelling is part of the key and has to match the remote side letter for letter.
    static constexpr const char* ExtraWordCoinMultipler = "ExtraWordCoinMultipler";
    static constexpr const char* DailyPhraseReward = "DailyPhraseReward";
    static constexpr const char* RateUsPromptUnlockAmount = "RateUsPromptUnlockAmount";
    static constexpr const char* GoldNoteRewardFor3Letters = "GoldNoteRewardFor3Letters";
    static constexpr const char* GoldNoteRewardFor4Letters = "GoldNoteRewardFor4Letters";
    static constexpr const char* GoldNoteRewardFor5Letters = "GoldNoteRewardFor5Letters";
    static constexpr const char* GoldNoteRewardFor6Letters = "GoldNoteRewardFor6Letters";
    static constexpr const char* GoldNoteRewardFor7Letters = "GoldNoteRewardFor7Letters";
    static constexpr const char* ClosetSetDiscountPercent = "ClosetSetDiscountPercent";
    // Both link keys are fetched as text, and the value is used only if IsWebAddress accepts it.
    static constexpr const char* DiscordURL = "discord_url";
    static constexpr const char* InternalSurveyURL = "internal_survey_url";
    static constexpr const char* no_ads_counter = "no_ads_counter";
    // The one key here that is read as a boolean.
    static constexpr const char* rv_inter_is_reward = "rv_inter_is_reward";
    static constexpr const char* rv_inter_reward_amount = "rv_inter_reward_amount";
    static constexpr const char* game_plays_before_ad = "game_plays_before_ad";
    // Carries JSON text: an object whose "GameCategoryOrder" array lists the categories in order.
    static constexpr const char* GameCategories = "game_category_order";
};

}  // namespace Nilo
