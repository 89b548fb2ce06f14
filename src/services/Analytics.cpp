/*
 * Builds the game's analytics events and sends them to the services behind ServiceDoors. The event
 * helpers shape their parameters and end in LogEventWithParams, which adds the shared defaults,
 * sends to product analytics and then, given a token, repeats the same properties to attribution
 * as text. The currency events take a separate path straight to app services. The defaults are
 * read afresh from remote config, the profile, the day cycle and the collections at each event, so
 * they show the state at the moment of sending.
 */
#include "services/Analytics.h"

#include <array>
#include <utility>

#include "app/App.h"
#include "app/ExtensionMethods.h"
#include "hub/ambience/DayNightCycle.h"
#include "platform/services/AppServices.h"
#include "platform/services/Attribution.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace Services::Analytics {

using engine::JsonValue;
using engine::services::AppServices;
using Doors = engine::services::ServiceDoors;
using Nilo::Enums::MainGames;

namespace {

std::string Lower(std::string_view text) {
    return engine::Strings::ToLower(text);
}

// The stored level of a main game; 1 for a game the profile has no entry for.
int StoredLevel(const Nilo::PlayerProfile& profile, MainGames game) {
    const auto* data = profile._MainGameData.Find(game);
    return data ? data->Level : 1;
}

// A key already in the map wins, even when its value is empty or null. The value argument is
// worked out by the caller either way.
void AddIfAbsent(JsonValue& properties, const char* key, JsonValue value) {
    if (!properties.contains(key)) properties[key] = std::move(value);
}

// Does not pass through LogEventWithParams, so it runs without an App too. The amount goes out as
// given; only the event name tells a gain from a spend.
void LogCurrencyEvent(const char* eventName, Nilo::Enums::Currency currency, int amount) {
    JsonValue parameters = JsonValue::object();
    parameters[AppServices::kParameterValue] = amount;
    parameters[AppServices::kParameterVirtualCurrencyName] =
        Lower(engine::EnumNames<Nilo::Enums::Currency>::ToName(currency));
    Doors::appServices().LogEvent(eventName, parameters);
}

}  // namespace

// Changes the given map in place. For example, a caller that passes its own "time_of_day" keeps
// that value, and the other defaults are added around it.
void Analytics::AddDefaultProperties(JsonValue& properties) {
    const auto& remote = Nilo::RemoteConfigValues;
    AddIfAbsent(properties, "games_to_delay_ads", remote.NumberOfGamesToDelayAdsForNewUsers);
    AddIfAbsent(properties, "experiment_rv_inter_is_reward", remote.rv_inter_is_reward);
    AddIfAbsent(properties, "experiment_rv_inter_reward_amount", remote.rv_inter_reward_amount);
    AddIfAbsent(properties, "experiment_no_ads_counter", remote.no_ads_counter);
    // A fetch may leave the category order empty.
    AddIfAbsent(properties, "experiment_game_category_order",
                remote.GameCategories.empty()
                    ? std::string()
                    : engine::EnumNames<Nilo::Enums::GameCategories>::ToName(remote.GameCategories.front()));

    // Events are sent from the title screen on, before the profile is loaded; its defaults
    // join once it exists.
    const auto& profile = Nilo::App::m_PlayerProfile;
    if (profile) {
        static constexpr std::array<std::pair<const char*, MainGames>, 6> levels{{
            {"word_puzzle_level", MainGames::WordPuzzles},
            {"word_search_level", MainGames::WordSearch},
            {"daily_phrase_level", MainGames::DailyPhrase},
            {"vodiriv_adiro_dedo_dorov_level", MainGames::VodirivAdiro_Boba},
            {"frog_sling_level", MainGames::FrogSling},
            {"lilypad_jump_level", MainGames::LilypadJump},
        }};
        // A loaded profile yields all six keys: with no entry for LilypadJump,
        // "lilypad_jump_level" is sent as 1 rather than left out.
        for (const auto& [key, game] : levels) AddIfAbsent(properties, key, StoredLevel(*profile, game));
    }

    // Unlike the profile values, this key is sent even when its source is absent, as an empty
    // text.
    const auto& dayNight = Nilo::DayNightCycle::inst;
    AddIfAbsent(properties, "time_of_day",
                dayNight ? Nilo::ExtensionMethods::ChangeSpaceToUnderscoreAndLower(
                               engine::EnumNames<Nilo::Enums::DayNightCycle>::ToName(dayNight->_CurrentCycle))
                         : std::string());

    // Kept apart from the first profile block because the map holds insertion order: joining the
    // two would move "time_of_day" behind these totals.
    if (profile) {
        AddIfAbsent(properties, "number_of_ordinary_box_redeemed", profile->_OrdinaryBox.Opened);
        AddIfAbsent(properties, "number_of_lucky_box_redeemed", profile->_LuckyBox.Opened);
        AddIfAbsent(properties, "total_word_games_won", profile->_TotalWordGamesWon);
        AddIfAbsent(properties, "total_minigames_won", profile->_TotalMiniGamesWon);
        AddIfAbsent(properties, "total_kitchen_games_won", profile->_TotalKitchenGamesWon);
        AddIfAbsent(properties, "total_frog_sling_games_won", profile->_TotalFrogSlingGames);
        AddIfAbsent(properties, "user_handle", profile->_User.Username);
    }

    // Without a collections manager both keys are left out, so a missing key means unknown, not
    // zero.
    if (auto books = Nilo::CollectionsManager::Instance()) {
        AddIfAbsent(properties, "collection_pages_completed", books->GetTotalRenderedPages());
        AddIfAbsent(properties, "collections_completed", books->GetCachedNumberOfCompletedCollections());
    }
}

// Texts are handled first because dump() would wrap them in quotes, and booleans because it would
// write them in lower case. So the text easy stays easy, true becomes True and 12 becomes 12; null
// or a nested object goes out as its JSON text.
std::string Analytics::TextForm(const JsonValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

void Analytics::LogEventWithParams(std::string_view eventName, JsonValue parameters,
                                   std::string_view attributionToken) {
    // An event logged before the App exists is dropped, not kept for later.
    if (!Nilo::App::inst) return;
    const std::string name = Nilo::ExtensionMethods::ChangeSpaceToUnderscoreAndLower(eventName);
    // Null, the default argument, or any other value that is not an object is replaced by an empty
    // object, so the defaults have a map to go into.
    if (!parameters.is_object()) parameters = JsonValue::object();
    AddDefaultProperties(parameters);

    Doors::analytics().LogEvent(name, parameters);

    // Product analytics has the event by now; an empty token only skips attribution.
    if (attributionToken.empty()) return;
    engine::services::AttributionEvent event;
    event.token = std::string(attributionToken);
    // Runs after the defaults were added, so attribution receives them too, along with the
    // caller's own properties.
    for (const auto& [key, value] : parameters.items()) event.AddCallbackParameter(key, TextForm(value));
    Doors::attribution().TrackEvent(event);
}

void Analytics::FreeHintUsed(std::string_view eventName, bool free) {
    LogEventWithParams(eventName, {{"free", free}});
}

void Analytics::TapMapItem(std::string_view item, std::string_view state) {
    JsonValue parameters = {{"item", item}};
    if (!state.empty()) parameters["state"] = state;
    LogEventWithParams("tap_map_item", std::move(parameters));
}

// Shared end of LogGameStart and LogGameEnd. Level 0 is sent like any other; -1 would leave
// "game_level" out. The token comes from the settings, and an empty one keeps the event out of
// attribution.
void Analytics::LogGame(std::string_view eventName, std::string gameName, int level,
                        const std::string& token) {
    JsonValue parameters = {{"game", Lower(gameName)}};
    if (level >= 0) parameters["game_level"] = level;
    LogEventWithParams(eventName, std::move(parameters), token);
}

void Analytics::LogProgressGameBoarding(std::string_view step) {
    LogEventWithParams("progress_game_onboarding", {{"step", step}});
}

// Here the game is part of the key, its lowercased name joined by an underscore to
// kParameterLevel, whereas LogGame puts it in the "game" value. No token is passed, so the event
// goes to product analytics alone.
void Analytics::LogLevelEnd(MainGames game, int level) {
    const std::string key =
        Lower(engine::EnumNames<MainGames>::ToName(game)) + "_" + AppServices::kParameterLevel;
    LogEventWithParams(AppServices::kEventLevelEnd, {{key, level}});
}

void Analytics::LogGainedVirtualCurrency(Nilo::Enums::Currency currency, int amount) {
    LogCurrencyEvent(AppServices::kEventEarnVirtualCurrency, currency, amount);
}

void Analytics::LogSpentVirtualCurrency(Nilo::Enums::Currency currency, int amount) {
    LogCurrencyEvent(AppServices::kEventSpendVirtualCurrency, currency, amount);
}

void Analytics::Configure() {
    Doors::appServices().SetAnalyticsCollectionEnabled(true);
}

// The three tokens are looked up at each call and not cached, so a changed setting applies from
// the next event.
std::string Analytics::GameStartToken() {
    return Doors::settings().Get("attribution_game_start_token");
}
std::string Analytics::GameEndToken() {
    return Doors::settings().Get("attribution_game_end_token");
}
std::string Analytics::OpenBoxToken() {
    return Doors::settings().Get("attribution_open_box_token");
}

}  // namespace Services::Analytics
