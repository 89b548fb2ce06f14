/*
 * Copies a fetched set of remote settings into the game's own values, checking numbers, links and
 * JSON on the way. Whole numbers are driven by one table of key, member and range: ApplyFetched
 * loops over it to clamp and store them, and UserProperties loops over it again to report the
 * marked ones. The other kinds have their own steps. Fallbacks come from fixed defaults and not
 * from the values held before, so a fetch does not build on an earlier one.
 */
#include "services/RemoteConfigValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::Log;
using engine::services::RemoteSettings;
using Keys = RemoteConfigKeys;

namespace {

// The integer settings with the range the game can work with. Prices and rewards never go below
// zero (a negative price would pay the player); unlock levels and reveal counts start at one.
struct IntSetting {
    const char* key;
    // A pointer to member lets one loop serve every row: it picks the slot to write in this object
    // and the matching default in a fresh one.
    int RemoteSettingValues::*member;
    int min;
    int max;
    // Rows that end at max, such as StartingTickets, are fetched and clamped but stay out of
    // UserProperties.
    bool reported = false;  // also a user property of the analytics
};

constexpr int kMaxPrice = 100'000;
constexpr int kMaxReward = 100'000;
constexpr int kMaxBalance = 1'000'000;
constexpr int kMaxLevel = 100'000;
constexpr int kMaxCount = 1'000;

// A new whole-number setting needs a key, a member with a default inside its range, and a row
// here; without the row it is neither fetched nor reported.
constexpr IntSetting kIntSettings[] = {
    // Ad pacing: 0 would put an ad after a new player's very first game.
    {Keys::NumberOfGamesToDelayAdsForNewUsers, &RemoteSettingValues::NumberOfGamesToDelayAdsForNewUsers, 1,
     kMaxCount, true},
    {Keys::StartingSilverNotes, &RemoteSettingValues::StartingSilverNotes, 0, kMaxBalance, true},
    {Keys::StartingGoldNotes, &RemoteSettingValues::StartingGoldNotes, 0, kMaxBalance, true},
    {Keys::StartingTickets, &RemoteSettingValues::StartingTickets, 0, kMaxCount},
    {Keys::SingleHintSilverNoteCost, &RemoteSettingValues::SingleHintSilverNoteCost, 0, kMaxPrice, true},
    {Keys::MultiHintSilverNoteCost, &RemoteSettingValues::MultiHintSilverNoteCost, 0, kMaxPrice, true},
    {Keys::BullseyeHintSilverNoteCost, &RemoteSettingValues::BullseyeHintSilverNoteCost, 0, kMaxPrice, true},
    {Keys::MultiHintWordSearchSilverNoteCost, &RemoteSettingValues::MultiHintWordSearchSilverNoteCost, 0,
     kMaxPrice},
    {Keys::BullseyeHintWordSearchSilverNoteCost, &RemoteSettingValues::BullseyeHintWordSearchSilverNoteCost,
     0, kMaxPrice},
    {Keys::MultiHintRevealNumber, &RemoteSettingValues::MultiHintRevealNumber, 1, 20, true},
    {Keys::MultiHintRevealWordSearchNumber, &RemoteSettingValues::MultiHintRevealWordSearchNumber, 1, 20},
    {Keys::LevelToRevealSingleHint, &RemoteSettingValues::LevelToRevealSingleHint, 1, kMaxLevel, true},
    {Keys::LevelToRevealMultiHint, &RemoteSettingValues::LevelToRevealMultiHint, 1, kMaxLevel, true},
    {Keys::LevelToRevealBullseyeHint, &RemoteSettingValues::LevelToRevealBullseyeHint, 1, kMaxLevel, true},
    {Keys::LevelToRevealWordSearchMultiHint, &RemoteSettingValues::LevelToRevealWordSearchMultiHint, 1,
     kMaxLevel},
    {Keys::LevelToRevealWordSearchBullseyeHint, &RemoteSettingValues::LevelToRevealWordSearchBullseyeHint, 1,
     kMaxLevel},
    {Keys::GoldNotesRewardedVideoWorth, &RemoteSettingValues::GoldNotesRewardedVideoWorth, 0, kMaxReward,
     true},
    {Keys::RewardShareAmount, &RemoteSettingValues::RewardShareAmount, 0, kMaxReward, true},
    {Keys::ExtraWordCoinMultipler, &RemoteSettingValues::ExtraWordCoinMultipler, 0, kMaxReward, true},
    {Keys::DailyPhraseReward, &RemoteSettingValues::DailyPhraseReward, 0, kMaxReward, true},
    {Keys::RateUsPromptUnlockAmount, &RemoteSettingValues::RateUsPromptUnlockAmount, 0, kMaxCount, true},
    {Keys::GoldNoteRewardFor3Letters, &RemoteSettingValues::GoldNoteRewardFor3Letters, 0, kMaxReward, true},
    {Keys::GoldNoteRewardFor4Letters, &RemoteSettingValues::GoldNoteRewardFor4Letters, 0, kMaxReward, true},
    {Keys::GoldNoteRewardFor5Letters, &RemoteSettingValues::GoldNoteRewardFor5Letters, 0, kMaxReward, true},
    {Keys::GoldNoteRewardFor6Letters, &RemoteSettingValues::GoldNoteRewardFor6Letters, 0, kMaxReward, true},
    {Keys::GoldNoteRewardFor7Letters, &RemoteSettingValues::GoldNoteRewardFor7Letters, 0, kMaxReward, true},
    {Keys::ClosetSetDiscountPercent, &RemoteSettingValues::ClosetSetDiscountPercent, 0, 100, true},
    {Keys::no_ads_counter, &RemoteSettingValues::no_ads_counter, 0, kMaxCount},
    {Keys::rv_inter_reward_amount, &RemoteSettingValues::rv_inter_reward_amount, 0, kMaxReward},
    {Keys::game_plays_before_ad, &RemoteSettingValues::game_plays_before_ad, 0, kMaxCount},
};

// A day between interstitials is already "never"; under half a minute there is no pacing at all.
constexpr double kMinInterstitialDelay = 30;
// Comes to 86400 seconds. Both bounds are double because Clamped deduces a single type from the
// value and its limits.
constexpr double kMaxInterstitialDelay = 24 * 60 * 60;

// Leaves a value in range untouched and logs only when it changes one: a fetched
// ClosetSetDiscountPercent of 150 gives 100, and -5 gives 0.
template <class T>
T Clamped(const char* key, T value, T min, T max) {
    if (value >= min && value <= max) return value;
    const T clamped = std::clamp(value, min, max);
    Log::Warning(std::string("Remote setting ") + key + " = " + std::to_string(value) +
                 " is out of range; using " + std::to_string(clamped));
    return clamped;
}

std::string WebAddress(const RemoteSettings& fetched, const char* key, const char* fallback) {
    std::string url = fetched.GetString(key, fallback);
    if (RemoteSettingValues::IsWebAddress(url)) return url;
    Log::Warning(std::string("Remote setting ") + key + " is not an http or https address; using " +
                 fallback);
    return fallback;
}

// Parsing serves only as a check, and the fetched text itself is returned. Valid JSON of another
// kind, such as an array, is replaced just like broken text.
std::string ShopJson(const RemoteSettings& fetched, const std::string& key) {
    const std::string text = fetched.GetJson(key, "{}");
    auto parsed = engine::Json::Parse(text);
    if (parsed.ok() && parsed.value.is_object()) return text;
    Log::Warning("Remote setting " + key + " is not a JSON object; the shop keeps its own texts");
    return "{}";
}

}  // namespace

void RemoteSettingValues::ApplyFetched(const RemoteSettings& fetched) {
    // A fresh object holds the in-class defaults, not the values now in force, so a key that drops
    // out of a later fetch returns to its default instead of keeping the earlier remote value.
    const RemoteSettingValues builtIn;
    for (const auto& setting : kIntSettings)
        this->*setting.member = Clamped(setting.key, fetched.GetInt(setting.key, builtIn.*setting.member),
                                        setting.min, setting.max);

    const double delay = fetched.GetDouble(Keys::NumberOfSecondsToDelayInterstitialAd,
                                           builtIn.NumberOfSecondsToDelayInterstitialAd);
    // Clamped as double before narrowing, so the float receives a value from 30 to 86400; a
    // fetched 10 becomes 30.
    NumberOfSecondsToDelayInterstitialAd = static_cast<float>(Clamped(
        Keys::NumberOfSecondsToDelayInterstitialAd, delay, kMinInterstitialDelay, kMaxInterstitialDelay));

    DiscordURL = WebAddress(fetched, Keys::DiscordURL, FetchedDiscordURLDefault);
    InternalSurveyURL = WebAddress(fetched, Keys::InternalSurveyURL, FetchedInternalSurveyURLDefault);
    rv_inter_is_reward = fetched.GetBool(Keys::rv_inter_is_reward, builtIn.rv_inter_is_reward);

    // Has is asked first so that an absent key takes the built-in order directly, without the
    // warning ReadGameCategoryOrder logs when it finds no usable array.
    GameCategories = fetched.Has(Keys::GameCategories)
                         ? ReadGameCategoryOrder(fetched.GetJson(Keys::GameCategories, ""))
                         : builtIn.GameCategories;
    // The key comes from the IapShop member, so a different key has to be set before this call.
    IapShopJson = ShopJson(fetched, IapShop);
}

// An array of WordGames, an unknown name and KitchenGames gives WordGames, then KitchenGames, with
// one warning. A category listed twice is kept twice.
std::vector<Enums::GameCategories> RemoteSettingValues::ReadGameCategoryOrder(const std::string& orderJson) {
    const RemoteSettingValues builtIn;
    auto parsed = engine::Json::Parse(orderJson);
    // Points into parsed, which has to stay alive until the loop below is done.
    const engine::JsonValue* order = nullptr;
    if (parsed.ok() && parsed.value.is_object()) {
        auto it = parsed.value.find("GameCategoryOrder");
        if (it != parsed.value.end() && it->is_array()) order = &*it;
    }
    if (!order) {
        Log::Warning(std::string("Remote setting ") + Keys::GameCategories +
                     " holds no \"GameCategoryOrder\" array; the built-in order stays");
        return builtIn.GameCategories;
    }

    std::vector<Enums::GameCategories> categories;
    for (const auto& element : *order) {
        // dump would put quotes around a string, so strings are taken by value; a number such as 1
        // becomes the text 1 for Parse to look up.
        const std::string text = element.is_string() ? element.get<std::string>() : element.dump();
        if (auto category = engine::EnumNames<Enums::GameCategories>::Parse(text))
            categories.push_back(*category);
        else
            Log::Warning("Game category '" + text + "' names no category; skipped");
    }
    if (categories.empty()) {
        Log::Warning(std::string("Remote setting ") + Keys::GameCategories +
                     " names no category; the built-in order stays");
        return builtIn.GameCategories;
    }
    return categories;
}

// The scheme is compared in lower case, so HTTPS passes like https. Text without :// is refused at
// once, and so is an address with a third slash where the host should start.
bool RemoteSettingValues::IsWebAddress(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = url.substr(colon + 3);
    // A host must follow, and nothing in the address may break out of it on the way to the opener.
    return !rest.empty() && rest.front() != '/' && std::none_of(url.begin(), url.end(), [](unsigned char c) {
        // The unsigned char parameter matters: these functions are undefined for most negative
        // values, which a plain char can hold for bytes above 127.
        return std::iscntrl(c) || std::isspace(c);
    });
}

// Reads the members as they stand: the defaults before any fetch, the clamped values after one.
engine::JsonValue RemoteSettingValues::UserProperties() const {
    engine::JsonValue properties = engine::JsonValue::object();
    for (const auto& setting : kIntSettings)
        if (setting.reported) properties[setting.key] = this->*setting.member;
    // Added by hand, because the table's member pointer takes int fields and this one is a float.
    properties[Keys::NumberOfSecondsToDelayInterstitialAd] = NumberOfSecondsToDelayInterstitialAd;
    return properties;
}

}  // namespace Nilo
