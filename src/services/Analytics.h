#pragma once

#include <string>
#include <string_view>

#include "app/Enums.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Json.h"
#include "platform/system/Strings.h"

namespace Services::Analytics {

// The one door through which the game reports what the player does. Every event goes to product
// analytics with the default properties added after the caller's own; an event with an
// attribution token goes to the attribution service as well. Main thread only.
class Analytics {
public:
    // Property maps are JSON objects, in insertion order; null stands for none. The map is taken
    // by value: the defaults are added to this copy, never to the caller's map.
    static void LogEventWithParams(std::string_view eventName, engine::JsonValue parameters = nullptr,
                                   std::string_view attributionToken = {});
    static void LogEvent(std::string_view eventName) { LogEventWithParams(eventName); }

    static void FreeHintUsed(std::string_view eventName, bool free);
    // "state" is left out when empty.
    static void TapMapItem(std::string_view item, std::string_view state);
    // "game_level" is left out for a negative level.
    template <engine::NamedEnum Game>
    static void LogGameStart(Game game, int level) {
        LogGame("start_game", engine::EnumNames<Game>::ToName(game), level, GameStartToken());
    }
    template <engine::NamedEnum Game>
    static void LogGameEnd(Game game, int level) {
        LogGame("end_game", engine::EnumNames<Game>::ToName(game), level, GameEndToken());
    }
    static void LogProgressGameBoarding(std::string_view step);
    static void LogLevelEnd(Nilo::Enums::MainGames game, int level);
    static void LogLevelStart(Nilo::Enums::MainGames, int) {}

    // The app-services SDK's currency events: no defaults, no product analytics.
    static void LogGainedVirtualCurrency(Nilo::Enums::Currency currency, int amount);
    static void LogSpentVirtualCurrency(Nilo::Enums::Currency currency, int amount);

    // Turns the app-services analytics collection on, once its dependency check has passed.
    static void Configure();

    // The attribution tokens (settings).
    static std::string GameStartToken();
    static std::string GameEndToken();
    static std::string OpenBoxToken();

    // The defaults that are not already in the map, in their fixed order. Those read from the
    // player profile are left out until it is loaded.
    static void AddDefaultProperties(engine::JsonValue& properties);
    // How an attribution callback parameter writes a value: numbers in decimal, True or False,
    // texts as they are.
    static std::string TextForm(const engine::JsonValue& value);

private:
    static void LogGame(std::string_view eventName, std::string gameName, int level,
                        const std::string& token);
};

}  // namespace Services::Analytics
