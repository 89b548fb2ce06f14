#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Math.h"
#include "platform/system/StaticResets.h"
#include "player/Structs.h"

// Fixed tuning values and the few run-time globals that many subsystems share. Main thread only.
namespace Nilo::Config {

namespace Scenes {
inline constexpr const char* titleScene = "Title";
inline constexpr const char* menuScene = "Decoration";
inline constexpr const char* slingScene = "Sling";
inline constexpr const char* lilypadScene = "Lilypad";
inline constexpr const char* tileMatchScene = "TileMatch";
inline constexpr const char* wordScene = "Word";
inline constexpr const char* mapScene = "Map";
}  // namespace Scenes

namespace Settings {
// Cap of the music volume: the stored volume is the slider value (2 decimals, 0..1) times this.
inline constexpr float _BGMVolume = 0.75f;
// The hub camera's closest zoom, as its smallest orthographic size.
inline constexpr float _MaximumZoom = 4.0f;

// The order in which the capsule machine's single-prize roll hands out songs.
inline constexpr std::array<Enums::Songs, 9> GachaSongOrder{
    Enums::Songs::OceanBreeze, Enums::Songs::SweetHeart,     Enums::Songs::ReindeerSmile,
    Enums::Songs::FirstSnow,   Enums::Songs::SnowQueensKiss, Enums::Songs::IceCafe,
    Enums::Songs::SweetDance,  Enums::Songs::MerryChristmas, Enums::Songs::SpecialGift,
};

// The prize and the prize game of the n-th opened lucky box: entry n - 1, while n <= 6.
extern const std::array<Structs::Prize, 6> GachaPrizes;
inline constexpr std::array<Enums::GachaponGames, 6> GachaOrder{
    Enums::GachaponGames::LuckyBox,  Enums::GachaponGames::LuckySpin,   Enums::GachaponGames::BalloonPop,
    Enums::GachaponGames::GrassBelt, Enums::GachaponGames::WishingTree, Enums::GachaponGames::ScratchAndWin,
};
// Given instead by the lucky spin on a device's first prize game to a player with no pencils, no
// paintbrushes and no collection started.
extern const Structs::Prize ExistingUserGachaPrizes;

// The streak prizes in order; the streak is available while its counter is below the count.
extern const std::vector<Structs::RewardKind> StreakOrder;
}  // namespace Settings

namespace MainGameSettings {
// Gold notes for a finished word-connect level by the letters on its wheel; the values (never the
// keys 3..7) are replaced by the remote settings.
inline std::map<int, int> DefaultCoinsPerLetters() {
    return {{3, 10}, {4, 15}, {5, 20}, {6, 25}, {7, 30}};
}
inline std::map<int, int> CoinsPerLetters = DefaultCoinsPerLetters();
// Gold notes for a won tea-shop, frog-sling or lilypad-jump level, by level bracket.
inline constexpr std::array<int, 5> CoinsPerLevel{10, 15, 20, 25, 30};

// The entry for a wheel of this many letters; a length without one takes the nearest (logged).
int GetCoinsPerLetters(int letterCount);
// By the game's stored level: up to 4, 5..13, 14..99, 100..649, 650 and above.
int GetCoinsPerLevel(int storedLevel);
}  // namespace MainGameSettings

namespace Placements {
// Every ad placement the game shows ads under, passed to the ad SDK and reported back in
// analytics and ad revenue.
inline constexpr const char* REWARDED_WORD_PUZZLE_HINT = "REWARDED_WORD_PUZZLE_HINT";
inline constexpr const char* REWARDED_WORD_SEARCH_HINT = "REWARDED_WORD_SEARCH_HINT";
inline constexpr const char* REWARDED_DAILYPHRASE_Hint = "REWARDED_DAILYPHRASE_Hint";
inline constexpr const char* REWARDED_DAILYPHRASE_RETRY = "REWARDED_DAILYPHRASE_RETRY";
inline constexpr const char* REWARDED_DAILYPHRASE_2X = "REWARDED_DAILYPHRASE_2X";
inline constexpr const char* REWARDED_LEVEL_COMPLETE_BONUS_SPIN = "REWARDED_LEVEL_COMPLETE_BONUS_SPIN";
inline constexpr const char* REWARDED_ORDINARY_BOX = "REWARDED_ORDINARY_BOX";
inline constexpr const char* REWARDED_MAP_BALLOON = "REWARDED_MAP_BALLOON";
inline constexpr const char* REWARDED_SONG_UNLOCK = "REWARDED_SONG_UNLOCK";
inline constexpr const char* REWARDED_GARDEN_DECORATION = "REWARDED_GARDEN_DECORATION";
inline constexpr const char* REWARDED_VODIRIV_ADIRO_CONTINUE = "REWARDED_VODIRIV_ADIRO_CONTINUE";
inline constexpr const char* REWARDED_FROG_SLING_COMPLETE_2X = "REWARDED_FROG_SLING_COMPLETE_2X";
inline constexpr const char* REWARDED_FROG_SLING_LOSE_CONTINUE = "REWARDED_FROG_SLING_LOSE_CONTINUE";
inline constexpr const char* REWARDED_LILYPAD_JUMP_COMPLETE_2X = "REWARDED_LILYPAD_JUMP_COMPLETE_2X";
inline constexpr const char* REWARDED_LILYPAD_JUMP_LOSE_CONTINUE = "REWARDED_LILYPAD_JUMP_LOSE_CONTINUE";
inline constexpr const char* REWARDED_FREEBIE_SHOP = "REWARDED_FREEBIE_SHOP";
inline constexpr const char* REWARDED_INTERSTITIAL_POPUP = "REWARDED_INTERSTITIAL_POPUP";
inline constexpr const char* INTER_AFTER_COMPLETE_LEVEL = "INTER_AFTER_COMPLETE_LEVEL";
inline constexpr const char* INTER_AFTER_FAIL_LEVEL = "INTER_AFTER_FAIL_LEVEL";

// {double reward, lose continue} for the two jumping games; nothing for the others.
std::optional<std::array<std::string_view, 2>> GetPlacementMainGame(Enums::MainGames game);
}  // namespace Placements

// World bounds of the main camera's view, set at start-up and by the camera-sizing components.
namespace Screen {
inline float worldXLeft = 0;
inline float worldXRight = 0;
inline float worldYTop = 0;
inline float worldYBottom = 0;
}  // namespace Screen

namespace Constants {
// Settings: the game's store page and the tracked share link. Set them at start-up for a release.
inline constexpr std::string_view defaultStoreURL = "https://example.com/tambrel/store";
inline constexpr std::string_view defaultSharingURL = "https://example.com/tambrel/share?campaign=sharing";
inline std::string storeURL{defaultStoreURL};
inline std::string sharingURL{defaultSharingURL};
// The device safe area in screen pixels, written by the safe-area keeper; zero until it runs.
inline engine::Rect safeAreaFullscreen;
}  // namespace Constants

namespace Dictionary {
// Every word found this run, once each, for the dictionary popup.
inline std::vector<std::string> completedWords;
}  // namespace Dictionary

namespace SettingFunctions {
// The scripted prize, and prize game, of the lucky box that made the opened count what it is. A
// count outside 1..6 is logged and takes the nearest entry.
const Structs::Prize& GetGachaPrize(int openedCount);
Enums::GachaponGames GetGachaGame(int openedCount);
}  // namespace SettingFunctions

// Puts every run-time value back to its start (the gold-note table, the found words, the screen
// bounds, the safe area and the links).
void ResetRuntimeValues();
TAMBREL_REGISTER_RESET(kRuntimeValuesReset, &ResetRuntimeValues);

}  // namespace Nilo::Config
