/*
 * Defines the enums that the rest of the game shares, each from a list macro that pairs member
 * names with explicit numbers. Every list is handed to TAMBREL_SAVED_ENUM together with an enum
 * name and an integer type, so a member is written down once. Numbering is separate for each enum:
 * Garden is 9 in MapLocations but 0 in WorldScene, so convert between enums by member and not by
 * casting the number. SongsToID ties the Songs members to record ids, and GetGuidFromSong reads
 * it; a new song needs a row there and a larger array size.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/system/EnumNames.h"

// One entry of a name table: the member and its name as the saves write it.
// clang-format off
#define NILO_ENUM_NAME(Enum, member) ::engine::EnumEntry<Enum>{Enum::member, #member}
// clang-format on

// The game's shared vocabulary. Member names are written into the saves and numeric values into
// authored data, so both are fixed: never rename, renumber or reorder a member.
namespace Nilo::Enums {

// The list calls whatever macro is passed as M_ once per member. Each line but the last ends in a
// backslash, and notes belong above the #define: a // comment inside would swallow the members
// after it, because lines are joined before comments are removed. A new currency takes the next
// free number, 6. GetRandomCurrency keeps its own table, so a currency added here is not rolled
// until it is added there as well.
#define NILO_CURRENCY(M_) \
    M_(SILVER_NOTES, 0)   \
    M_(GOLD_NOTES, 1)     \
    M_(CLOVER, 2)         \
    M_(PENCIL, 3)         \
    M_(PAINTBRUSH, 4)     \
    M_(TICKETS, 5)
// The list is passed by its bare name. A function-like macro without parentheses is not expanded,
// so the receiving macro gets the list itself and can apply it to an M_ of its own. The explicit
// std::int32_t leaves room for the -1 that some of the lists below use for None. The day phases
// are powers of two, so they can be combined: Sunrise and Sunset together make 5.
TAMBREL_SAVED_ENUM(Currency, std::int32_t, NILO_CURRENCY)

#define NILO_MAIN_GAMES(M_)  \
    M_(WordPuzzles, 0)       \
    M_(WordSearch, 1)        \
    M_(DailyPhrase, 2)       \
    M_(VodirivAdiro_Boba, 3) \
    M_(FrogSling, 4)         \
    M_(LilypadJump, 5)
TAMBREL_SAVED_ENUM(MainGames, std::int32_t, NILO_MAIN_GAMES)

#define NILO_MINI_GAMES(M_) M_(TileMatch, 5)
TAMBREL_SAVED_ENUM(MiniGames, std::int32_t, NILO_MINI_GAMES)

#define NILO_GAME_CATEGORIES(M_) \
    M_(KitchenGames, 0)          \
    M_(WordGames, 1)             \
    M_(FrogGames, 2)
TAMBREL_SAVED_ENUM(GameCategories, std::int32_t, NILO_GAME_CATEGORIES)

// Also the index of the per-state canvas-scaler settings. There is no member 15.
#define NILO_GAME_STATE(M_) \
    M_(Home, 0)             \
    M_(GameSelector, 1)     \
    M_(WordPuzzle, 2)       \
    M_(Minigame, 3)         \
    M_(IAPShop, 4)          \
    M_(GiftboxAnimation, 5) \
    M_(Closet, 6)           \
    M_(Studio, 7)           \
    M_(Collections, 8)      \
    M_(Gachapon, 9)         \
    M_(GachaponWin, 10)     \
    M_(GachaponGame, 11)    \
    M_(DecorationScene, 12) \
    M_(ClawMachine, 13)     \
    M_(ToyCollection, 14)   \
    M_(Activities, 16)
TAMBREL_SAVED_ENUM(GameState, std::int32_t, NILO_GAME_STATE)

#define NILO_GAME_WIN_STATE(M_) \
    M_(Win, 0)                  \
    M_(Lose, 1)
TAMBREL_SAVED_ENUM(GameWinState, std::int32_t, NILO_GAME_WIN_STATE)

#define NILO_MAP_LOCATIONS(M_) \
    M_(Studio, 0)              \
    M_(Shop, 1)                \
    M_(Library, 2)             \
    M_(Closet, 3)              \
    M_(School, 4)              \
    M_(BobaShop, 5)            \
    M_(FrogGames, 6)           \
    M_(Community, 7)           \
    M_(ClawMachine, 8)         \
    M_(Garden, 9)              \
    M_(Treehouse, 10)          \
    M_(Greenhouse, 11)
TAMBREL_SAVED_ENUM(MapLocations, std::int32_t, NILO_MAP_LOCATIONS)

#define NILO_WORLD_SCENE(M_) \
    M_(Garden, 0)            \
    M_(Greenhouse, 1)        \
    M_(Treehouse, 2)
TAMBREL_SAVED_ENUM(WorldScene, std::int32_t, NILO_WORLD_SCENE)

#define NILO_HINT(M_) \
    M_(Single, 0)     \
    M_(Multi, 1)      \
    M_(Bullseye, 2)
TAMBREL_SAVED_ENUM(Hint, std::int32_t, NILO_HINT)

// There is no member 1.
#define NILO_GIFTBOXES(M_) \
    M_(Ordinary, 0)        \
    M_(Premium, 2)         \
    M_(Mystery, 3)
TAMBREL_SAVED_ENUM(Giftboxes, std::int32_t, NILO_GIFTBOXES)

#define NILO_GACHAPON_GAMES(M_) \
    M_(GrassBelt, 0)            \
    M_(BalloonPop, 1)           \
    M_(ScratchAndWin, 2)        \
    M_(LuckyBox, 3)             \
    M_(WishingTree, 4)          \
    M_(LuckySpin, 5)
TAMBREL_SAVED_ENUM(GachaponGames, std::int32_t, NILO_GACHAPON_GAMES)

// The blank of the prize games: shown as an acorn, never granted.
#define NILO_ACORN(M_) M_(Acorn, 0)
TAMBREL_SAVED_ENUM(Acorn, std::int32_t, NILO_ACORN)

// An ad-free time; its quantity is in seconds.
#define NILO_OTHER_REWARDS(M_) M_(SurveyAds, 0)
TAMBREL_SAVED_ENUM(OtherRewards, std::int32_t, NILO_OTHER_REWARDS)

// The songs code names directly (prize songs); each has a song-record id in SongsToID.
#define NILO_SONGS(M_)    \
    M_(IceCafe, 0)        \
    M_(SweetDance, 1)     \
    M_(SweetHeart, 2)     \
    M_(SpecialGift, 3)    \
    M_(FirstSnow, 4)      \
    M_(ReindeerSmile, 5)  \
    M_(MerryChristmas, 6) \
    M_(SnowQueensKiss, 7) \
    M_(OceanBreeze, 8)
TAMBREL_SAVED_ENUM(Songs, std::int32_t, NILO_SONGS)

#define NILO_SONG_SETS(M_)  \
    M_(MelodiesOfLife, 0)   \
    M_(RadiantHorizons, 1)  \
    M_(CelestialCadence, 2) \
    M_(MerryMoments, 3)     \
    M_(BunnyBliss, 4)       \
    M_(FeaturedArtists, 5)
TAMBREL_SAVED_ENUM(SongSets, std::int32_t, NILO_SONG_SETS)

#define NILO_ITEM_PURCHASE_TYPE(M_) \
    M_(None, -1)                    \
    M_(BuyGoldNote, 0)              \
    M_(ReviewUs, 1)                 \
    M_(ShareGame, 2)                \
    M_(Free, 3)                     \
    M_(LuckyBox, 4)                 \
    M_(BuyClover, 5)                \
    M_(RV, 6)                       \
    M_(DailyGift, 7)
TAMBREL_SAVED_ENUM(ItemPurchaseType, std::int32_t, NILO_ITEM_PURCHASE_TYPE)

#define NILO_OUTFIT_CATEGORY(M_) \
    M_(None, -1)                 \
    M_(Outfit, 0)                \
    M_(Hair, 1)                  \
    M_(Accessories, 2)           \
    M_(Shoes, 3)                 \
    M_(Head, 4)                  \
    M_(Hand, 5)                  \
    M_(Bag, 6)
TAMBREL_SAVED_ENUM(OutfitCategory, std::int32_t, NILO_OUTFIT_CATEGORY)

#define NILO_COLLECTION_NAME(M_) \
    M_(Collection1, 0)           \
    M_(Collection2, 1)           \
    M_(Collection3, 2)           \
    M_(Collection4, 3)
TAMBREL_SAVED_ENUM(CollectionName, std::int32_t, NILO_COLLECTION_NAME)

#define NILO_DECORATION_APPEAR_EFFECT(M_) \
    M_(None, 0)                           \
    M_(PunchScale, 1)                     \
    M_(Custom, 2)
TAMBREL_SAVED_ENUM(DecorationAppearEffect, std::int32_t, NILO_DECORATION_APPEAR_EFFECT)

#define NILO_SOCIAL_LINK_TYPE(M_) \
    M_(None, 0)                   \
    M_(Facebook, 1)               \
    M_(Instagram, 2)              \
    M_(X, 3)                      \
    M_(Discord, 4)
TAMBREL_SAVED_ENUM(SocialLinkType, std::int32_t, NILO_SOCIAL_LINK_TYPE)

// There are no members 4 to 7, 10 and 11.
#define NILO_SHOP_INTERSTITIALS(M_) \
    M_(None, 0)                     \
    M_(Facebook, 1)                 \
    M_(Instagram, 2)                \
    M_(X, 3)                        \
    M_(Discord, 8)                  \
    M_(RV_Interstitial, 9)
TAMBREL_SAVED_ENUM(ShopInterstitials, std::int32_t, NILO_SHOP_INTERSTITIALS)

// One bit per phase.
#define NILO_DAY_NIGHT_CYCLE(M_) \
    M_(Undefined, 0)             \
    M_(Sunrise, 1)               \
    M_(Day, 2)                   \
    M_(Sunset, 4)                \
    M_(Night, 8)
TAMBREL_SAVED_ENUM(DayNightCycle, std::int32_t, NILO_DAY_NIGHT_CYCLE)

#define NILO_DIRECTION(M_) \
    M_(Left, 0)            \
    M_(Right, 1)           \
    M_(Up, 2)              \
    M_(Down, 3)            \
    M_(RandomLeft, 4)      \
    M_(RandomRight, 5)
TAMBREL_SAVED_ENUM(Direction, std::int32_t, NILO_DIRECTION)

#define NILO_DICTIONARY_ORDER(M_) \
    M_(Alphabetical, 0)           \
    M_(Recent, 1)
TAMBREL_SAVED_ENUM(DictionaryOrder, std::int32_t, NILO_DICTIONARY_ORDER)

#define NILO_PHRASES_ORDER(M_) \
    M_(Unlocked, 0)            \
    M_(Recent, 1)
TAMBREL_SAVED_ENUM(PhrasesOrder, std::int32_t, NILO_PHRASES_ORDER)

#define NILO_ANALYTIC_TYPE(M_) \
    M_(screen, 0)              \
    M_(button, 1)
TAMBREL_SAVED_ENUM(AnalyticType, std::int32_t, NILO_ANALYTIC_TYPE)

#define NILO_SOUND_EFFECTS(M_) \
    M_(ButtonClick, 0)         \
    M_(Won, 1)                 \
    M_(Lose, 2)                \
    M_(GetItem, 3)             \
    M_(WheelSpin, 4)           \
    M_(WheelWin, 5)            \
    M_(ReceivedCoins, 6)       \
    M_(HintUsed, 7)            \
    M_(WordAlreadyFound, 8)    \
    M_(WordInvalid, 9)         \
    M_(WordCorrect, 10)        \
    M_(WordExtra, 11)          \
    M_(LetterSelected, 12)     \
    M_(UnlockDecoration, 13)   \
    M_(ChangesOutfit, 14)      \
    M_(Ice, 15)                \
    M_(SadWhisle, 16)          \
    M_(WinYay, 17)             \
    M_(Pop, 18)                \
    M_(HappyPop, 19)           \
    M_(BigDing, 20)            \
    M_(Reward, 21)             \
    M_(AddTopping, 22)
TAMBREL_SAVED_ENUM(SoundEffects, std::int32_t, NILO_SOUND_EFFECTS)

// Each built-in song's content-record id.
inline constexpr std::array<std::pair<Songs, std::string_view>, 9> SongsToID{{
    {Songs::IceCafe, "8f0f32cd-1b07-43f7-b8fe-bc84b29b4462"},
    {Songs::SweetDance, "36374b25-c555-46f8-bc94-2997dbbecaa6"},
    {Songs::SweetHeart, "1274ba1c-3ca1-4141-bb10-f76a0e2dfe64"},
    {Songs::SpecialGift, "14a5e034-9ba8-4a5f-8d81-5c91e75dfd9d"},
    {Songs::FirstSnow, "73adf41b-1425-4655-81c2-8e04f4019590"},
    {Songs::ReindeerSmile, "d33fb502-278d-40af-9d19-790ffff47701"},
    {Songs::MerryChristmas, "3d1602eb-6877-4ec8-b15c-8fd7621d462b"},
    {Songs::SnowQueensKiss, "6ff41b14-ae0f-4445-b020-ac911dde72cb"},
    {Songs::OceanBreeze, "87149487-4bd3-4e8d-be4c-f84a13656bf9"},
}};

// The id of the song's content record, from SongsToID. Empty (and logged) for a value that is no
// member.
std::string_view GetGuidFromSong(Songs song);

}  // namespace Nilo::Enums
