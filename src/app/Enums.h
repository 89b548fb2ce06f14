#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/system/EnumNames.h"

// One entry of a name table: the member and its name as the saves write it.
#define NILO_ENUM_NAME(Enum, member) ::engine::EnumEntry<Enum>{Enum::member, #member}

// The game's shared vocabulary. Member names are written into the saves and numeric values into
// authored data, so both are fixed: never rename, renumber or reorder a member.
namespace Nilo::Enums {

enum class Currency : std::int32_t { SILVER_NOTES = 0, GOLD_NOTES = 1, CLOVER = 2, PENCIL = 3, PAINTBRUSH = 4, TICKETS = 5 };
TAMBREL_ENUM_NAMES(Currency, NILO_ENUM_NAME(Currency, SILVER_NOTES), NILO_ENUM_NAME(Currency, GOLD_NOTES),
                   NILO_ENUM_NAME(Currency, CLOVER), NILO_ENUM_NAME(Currency, PENCIL),
                   NILO_ENUM_NAME(Currency, PAINTBRUSH), NILO_ENUM_NAME(Currency, TICKETS))

enum class MainGames : std::int32_t {
    WordPuzzles = 0,
    WordSearch = 1,
    DailyPhrase = 2,
    VodirivAdiro_Boba = 3,
    FrogSling = 4,
    LilypadJump = 5,
};
TAMBREL_ENUM_NAMES(MainGames, NILO_ENUM_NAME(MainGames, WordPuzzles), NILO_ENUM_NAME(MainGames, WordSearch),
                   NILO_ENUM_NAME(MainGames, DailyPhrase), NILO_ENUM_NAME(MainGames, VodirivAdiro_Boba),
                   NILO_ENUM_NAME(MainGames, FrogSling), NILO_ENUM_NAME(MainGames, LilypadJump))

enum class MiniGames : std::int32_t { TileMatch = 5 };
TAMBREL_ENUM_NAMES(MiniGames, NILO_ENUM_NAME(MiniGames, TileMatch))

enum class GameCategories : std::int32_t { KitchenGames = 0, WordGames = 1, FrogGames = 2 };
TAMBREL_ENUM_NAMES(GameCategories, NILO_ENUM_NAME(GameCategories, KitchenGames),
                   NILO_ENUM_NAME(GameCategories, WordGames), NILO_ENUM_NAME(GameCategories, FrogGames))

// Also the index of the per-state canvas-scaler settings. There is no member 15.
enum class GameState : std::int32_t {
    Home = 0,
    GameSelector = 1,
    WordPuzzle = 2,
    Minigame = 3,
    IAPShop = 4,
    GiftboxAnimation = 5,
    Closet = 6,
    Studio = 7,
    Collections = 8,
    Gachapon = 9,
    GachaponWin = 10,
    GachaponGame = 11,
    DecorationScene = 12,
    ClawMachine = 13,
    ToyCollection = 14,
    Activities = 16,
};
TAMBREL_ENUM_NAMES(GameState, NILO_ENUM_NAME(GameState, Home), NILO_ENUM_NAME(GameState, GameSelector),
                   NILO_ENUM_NAME(GameState, WordPuzzle), NILO_ENUM_NAME(GameState, Minigame),
                   NILO_ENUM_NAME(GameState, IAPShop), NILO_ENUM_NAME(GameState, GiftboxAnimation),
                   NILO_ENUM_NAME(GameState, Closet), NILO_ENUM_NAME(GameState, Studio),
                   NILO_ENUM_NAME(GameState, Collections), NILO_ENUM_NAME(GameState, Gachapon),
                   NILO_ENUM_NAME(GameState, GachaponWin), NILO_ENUM_NAME(GameState, GachaponGame),
                   NILO_ENUM_NAME(GameState, DecorationScene), NILO_ENUM_NAME(GameState, ClawMachine),
                   NILO_ENUM_NAME(GameState, ToyCollection), NILO_ENUM_NAME(GameState, Activities))

enum class GameWinState : std::int32_t { Win = 0, Lose = 1 };
TAMBREL_ENUM_NAMES(GameWinState, NILO_ENUM_NAME(GameWinState, Win), NILO_ENUM_NAME(GameWinState, Lose))

enum class MapLocations : std::int32_t {
    Studio = 0,
    Shop = 1,
    Library = 2,
    Closet = 3,
    School = 4,
    BobaShop = 5,
    FrogGames = 6,
    Community = 7,
    ClawMachine = 8,
    Garden = 9,
    Treehouse = 10,
    Greenhouse = 11,
};
TAMBREL_ENUM_NAMES(MapLocations, NILO_ENUM_NAME(MapLocations, Studio), NILO_ENUM_NAME(MapLocations, Shop),
                   NILO_ENUM_NAME(MapLocations, Library), NILO_ENUM_NAME(MapLocations, Closet),
                   NILO_ENUM_NAME(MapLocations, School), NILO_ENUM_NAME(MapLocations, BobaShop),
                   NILO_ENUM_NAME(MapLocations, FrogGames), NILO_ENUM_NAME(MapLocations, Community),
                   NILO_ENUM_NAME(MapLocations, ClawMachine), NILO_ENUM_NAME(MapLocations, Garden),
                   NILO_ENUM_NAME(MapLocations, Treehouse), NILO_ENUM_NAME(MapLocations, Greenhouse))

enum class WorldScene : std::int32_t { Garden = 0, Greenhouse = 1, Treehouse = 2 };
TAMBREL_ENUM_NAMES(WorldScene, NILO_ENUM_NAME(WorldScene, Garden), NILO_ENUM_NAME(WorldScene, Greenhouse),
                   NILO_ENUM_NAME(WorldScene, Treehouse))

enum class Hint : std::int32_t { Single = 0, Multi = 1, Bullseye = 2 };
TAMBREL_ENUM_NAMES(Hint, NILO_ENUM_NAME(Hint, Single), NILO_ENUM_NAME(Hint, Multi), NILO_ENUM_NAME(Hint, Bullseye))

// There is no member 1.
enum class Giftboxes : std::int32_t { Ordinary = 0, Premium = 2, Mystery = 3 };
TAMBREL_ENUM_NAMES(Giftboxes, NILO_ENUM_NAME(Giftboxes, Ordinary), NILO_ENUM_NAME(Giftboxes, Premium),
                   NILO_ENUM_NAME(Giftboxes, Mystery))

enum class GachaponGames : std::int32_t {
    GrassBelt = 0,
    BalloonPop = 1,
    ScratchAndWin = 2,
    LuckyBox = 3,
    WishingTree = 4,
    LuckySpin = 5,
};
TAMBREL_ENUM_NAMES(GachaponGames, NILO_ENUM_NAME(GachaponGames, GrassBelt),
                   NILO_ENUM_NAME(GachaponGames, BalloonPop), NILO_ENUM_NAME(GachaponGames, ScratchAndWin),
                   NILO_ENUM_NAME(GachaponGames, LuckyBox), NILO_ENUM_NAME(GachaponGames, WishingTree),
                   NILO_ENUM_NAME(GachaponGames, LuckySpin))

// The blank of the prize games: shown as an acorn, never granted.
enum class Acorn : std::int32_t { Acorn = 0 };
TAMBREL_ENUM_NAMES(Acorn, NILO_ENUM_NAME(Acorn, Acorn))

// An ad-free time; its quantity is in seconds.
enum class OtherRewards : std::int32_t { SurveyAds = 0 };
TAMBREL_ENUM_NAMES(OtherRewards, NILO_ENUM_NAME(OtherRewards, SurveyAds))

// The songs code names directly (prize songs); each has a song-record id in SongsToID.
enum class Songs : std::int32_t {
    IceCafe = 0,
    SweetDance = 1,
    SweetHeart = 2,
    SpecialGift = 3,
    FirstSnow = 4,
    ReindeerSmile = 5,
    MerryChristmas = 6,
    SnowQueensKiss = 7,
    OceanBreeze = 8,
};
TAMBREL_ENUM_NAMES(Songs, NILO_ENUM_NAME(Songs, IceCafe), NILO_ENUM_NAME(Songs, SweetDance),
                   NILO_ENUM_NAME(Songs, SweetHeart), NILO_ENUM_NAME(Songs, SpecialGift),
                   NILO_ENUM_NAME(Songs, FirstSnow), NILO_ENUM_NAME(Songs, ReindeerSmile),
                   NILO_ENUM_NAME(Songs, MerryChristmas), NILO_ENUM_NAME(Songs, SnowQueensKiss),
                   NILO_ENUM_NAME(Songs, OceanBreeze))

enum class SongSets : std::int32_t {
    MelodiesOfLife = 0,
    RadiantHorizons = 1,
    CelestialCadence = 2,
    MerryMoments = 3,
    BunnyBliss = 4,
    FeaturedArtists = 5,
};
TAMBREL_ENUM_NAMES(SongSets, NILO_ENUM_NAME(SongSets, MelodiesOfLife), NILO_ENUM_NAME(SongSets, RadiantHorizons),
                   NILO_ENUM_NAME(SongSets, CelestialCadence), NILO_ENUM_NAME(SongSets, MerryMoments),
                   NILO_ENUM_NAME(SongSets, BunnyBliss), NILO_ENUM_NAME(SongSets, FeaturedArtists))

enum class ItemPurchaseType : std::int32_t {
    None = -1,
    BuyGoldNote = 0,
    ReviewUs = 1,
    ShareGame = 2,
    Free = 3,
    LuckyBox = 4,
    BuyClover = 5,
    RV = 6,
    DailyGift = 7,
};
TAMBREL_ENUM_NAMES(ItemPurchaseType, NILO_ENUM_NAME(ItemPurchaseType, None),
                   NILO_ENUM_NAME(ItemPurchaseType, BuyGoldNote), NILO_ENUM_NAME(ItemPurchaseType, ReviewUs),
                   NILO_ENUM_NAME(ItemPurchaseType, ShareGame), NILO_ENUM_NAME(ItemPurchaseType, Free),
                   NILO_ENUM_NAME(ItemPurchaseType, LuckyBox), NILO_ENUM_NAME(ItemPurchaseType, BuyClover),
                   NILO_ENUM_NAME(ItemPurchaseType, RV), NILO_ENUM_NAME(ItemPurchaseType, DailyGift))

enum class OutfitCategory : std::int32_t {
    None = -1,
    Outfit = 0,
    Hair = 1,
    Accessories = 2,
    Shoes = 3,
    Head = 4,
    Hand = 5,
    Bag = 6,
};
TAMBREL_ENUM_NAMES(OutfitCategory, NILO_ENUM_NAME(OutfitCategory, None), NILO_ENUM_NAME(OutfitCategory, Outfit),
                   NILO_ENUM_NAME(OutfitCategory, Hair), NILO_ENUM_NAME(OutfitCategory, Accessories),
                   NILO_ENUM_NAME(OutfitCategory, Shoes), NILO_ENUM_NAME(OutfitCategory, Head),
                   NILO_ENUM_NAME(OutfitCategory, Hand), NILO_ENUM_NAME(OutfitCategory, Bag))

enum class CollectionName : std::int32_t { Collection1 = 0, Collection2 = 1, Collection3 = 2, Collection4 = 3 };
TAMBREL_ENUM_NAMES(CollectionName, NILO_ENUM_NAME(CollectionName, Collection1),
                   NILO_ENUM_NAME(CollectionName, Collection2), NILO_ENUM_NAME(CollectionName, Collection3),
                   NILO_ENUM_NAME(CollectionName, Collection4))

enum class DecorationAppearEffect : std::int32_t { None = 0, PunchScale = 1, Custom = 2 };
TAMBREL_ENUM_NAMES(DecorationAppearEffect, NILO_ENUM_NAME(DecorationAppearEffect, None),
                   NILO_ENUM_NAME(DecorationAppearEffect, PunchScale), NILO_ENUM_NAME(DecorationAppearEffect, Custom))

enum class SocialLinkType : std::int32_t { None = 0, Facebook = 1, Instagram = 2, X = 3, Discord = 4 };
TAMBREL_ENUM_NAMES(SocialLinkType, NILO_ENUM_NAME(SocialLinkType, None), NILO_ENUM_NAME(SocialLinkType, Facebook),
                   NILO_ENUM_NAME(SocialLinkType, Instagram), NILO_ENUM_NAME(SocialLinkType, X),
                   NILO_ENUM_NAME(SocialLinkType, Discord))

// There are no members 4 to 7, 10 and 11.
enum class ShopInterstitials : std::int32_t {
    None = 0,
    Facebook = 1,
    Instagram = 2,
    X = 3,
    Discord = 8,
    RV_Interstitial = 9,
};
TAMBREL_ENUM_NAMES(ShopInterstitials, NILO_ENUM_NAME(ShopInterstitials, None),
                   NILO_ENUM_NAME(ShopInterstitials, Facebook), NILO_ENUM_NAME(ShopInterstitials, Instagram),
                   NILO_ENUM_NAME(ShopInterstitials, X), NILO_ENUM_NAME(ShopInterstitials, Discord),
                   NILO_ENUM_NAME(ShopInterstitials, RV_Interstitial))

// One bit per phase.
enum class DayNightCycle : std::int32_t { Undefined = 0, Sunrise = 1, Day = 2, Sunset = 4, Night = 8 };
TAMBREL_ENUM_NAMES(DayNightCycle, NILO_ENUM_NAME(DayNightCycle, Undefined), NILO_ENUM_NAME(DayNightCycle, Sunrise),
                   NILO_ENUM_NAME(DayNightCycle, Day), NILO_ENUM_NAME(DayNightCycle, Sunset),
                   NILO_ENUM_NAME(DayNightCycle, Night))

enum class Direction : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3, RandomLeft = 4, RandomRight = 5 };
TAMBREL_ENUM_NAMES(Direction, NILO_ENUM_NAME(Direction, Left), NILO_ENUM_NAME(Direction, Right),
                   NILO_ENUM_NAME(Direction, Up), NILO_ENUM_NAME(Direction, Down),
                   NILO_ENUM_NAME(Direction, RandomLeft), NILO_ENUM_NAME(Direction, RandomRight))

enum class DictionaryOrder : std::int32_t { Alphabetical = 0, Recent = 1 };
TAMBREL_ENUM_NAMES(DictionaryOrder, NILO_ENUM_NAME(DictionaryOrder, Alphabetical),
                   NILO_ENUM_NAME(DictionaryOrder, Recent))

enum class PhrasesOrder : std::int32_t { Unlocked = 0, Recent = 1 };
TAMBREL_ENUM_NAMES(PhrasesOrder, NILO_ENUM_NAME(PhrasesOrder, Unlocked), NILO_ENUM_NAME(PhrasesOrder, Recent))

enum class AnalyticType : std::int32_t { screen = 0, button = 1 };
TAMBREL_ENUM_NAMES(AnalyticType, NILO_ENUM_NAME(AnalyticType, screen), NILO_ENUM_NAME(AnalyticType, button))

enum class SoundEffects : std::int32_t {
    ButtonClick = 0,
    Won = 1,
    Lose = 2,
    GetItem = 3,
    WheelSpin = 4,
    WheelWin = 5,
    ReceivedCoins = 6,
    HintUsed = 7,
    WordAlreadyFound = 8,
    WordInvalid = 9,
    WordCorrect = 10,
    WordExtra = 11,
    LetterSelected = 12,
    UnlockDecoration = 13,
    ChangesOutfit = 14,
    Ice = 15,
    SadWhisle = 16,
    WinYay = 17,
    Pop = 18,
    HappyPop = 19,
    BigDing = 20,
    Reward = 21,
    AddTopping = 22,
};
TAMBREL_ENUM_NAMES(SoundEffects, NILO_ENUM_NAME(SoundEffects, ButtonClick), NILO_ENUM_NAME(SoundEffects, Won),
                   NILO_ENUM_NAME(SoundEffects, Lose), NILO_ENUM_NAME(SoundEffects, GetItem),
                   NILO_ENUM_NAME(SoundEffects, WheelSpin), NILO_ENUM_NAME(SoundEffects, WheelWin),
                   NILO_ENUM_NAME(SoundEffects, ReceivedCoins), NILO_ENUM_NAME(SoundEffects, HintUsed),
                   NILO_ENUM_NAME(SoundEffects, WordAlreadyFound), NILO_ENUM_NAME(SoundEffects, WordInvalid),
                   NILO_ENUM_NAME(SoundEffects, WordCorrect), NILO_ENUM_NAME(SoundEffects, WordExtra),
                   NILO_ENUM_NAME(SoundEffects, LetterSelected), NILO_ENUM_NAME(SoundEffects, UnlockDecoration),
                   NILO_ENUM_NAME(SoundEffects, ChangesOutfit), NILO_ENUM_NAME(SoundEffects, Ice),
                   NILO_ENUM_NAME(SoundEffects, SadWhisle), NILO_ENUM_NAME(SoundEffects, WinYay),
                   NILO_ENUM_NAME(SoundEffects, Pop), NILO_ENUM_NAME(SoundEffects, HappyPop),
                   NILO_ENUM_NAME(SoundEffects, BigDing), NILO_ENUM_NAME(SoundEffects, Reward),
                   NILO_ENUM_NAME(SoundEffects, AddTopping))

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
