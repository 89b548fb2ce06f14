#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "app/Language.h"
#include "platform/system/DateTime.h"
#include "platform/system/Json.h"
#include "player/GameTracker.h"
#include "player/Guid.h"
#include "player/OrderedMap.h"
#include "player/PlayerDecoration.h"
#include "player/Structs.h"
#include "wardrobe/OutfitSkins.h"
#include "wardrobe/collections/CollectionProgress.h"

namespace Nilo {

// What a new profile's wallet starts with: the remote settings' values at the moment the profile
// is built (their built-in values until the settings arrive).
struct StartingBalances {
    int goldNotes = 0;
    int tickets = 2;
};

// The player's record: settings, wallet, levels, boxes, worn skins, owned songs and items,
// decorations, collection progress, flags, totals and counters. It writes itself as one JSON
// object, the same text stored on the device and in the cloud, and reads every version of that
// text back. Main thread only.
//
// The game holds one live profile; nothing here keeps it. Code that needs the live profile is
// handed it by its caller.
class PlayerProfile {
public:
    static constexpr int CurrentSaveVersion = 8;
    static constexpr std::string_view DefaultSong = "8d98a1e1-60cf-4ca8-af84-b2188f3f22aa";
    // A new player's songs, the default song first, and the pieces of Nilo's own outfit.
    static const std::array<std::string_view, 17> DefaultSongsOwned;
    static const std::array<std::string_view, 3> DefaultItemsOwned;

    // Every default; _Midnight is the coming local midnight by the engine's clock.
    explicit PlayerProfile(StartingBalances balances = {});

    // Written, in this order.
    int _SaveVersion = 1;  // of the text the record was read from; CurrentSaveVersion after a write
    Guid _SaveID;
    engine::DateTime SavedTimestamp;  // UTC; the minimum until the first write
    engine::DateTime _Midnight;       // local; the daily-gift clock's next midnight
    int _DailyGiftIndex = -1;
    int _DailyGiftClaimed = -1;
    float _Volume = 1;
    float _SFXVolume = 1;
    Enums::DictionaryOrder _DictionaryOrder = Enums::DictionaryOrder::Recent;
    Language _GameLanguage = Language::undefined;
    std::string _SelectedSong{DefaultSong};
    bool _IsNewAccount = true;
    bool _GoldNoteTut = false;
    bool _CloverTutorial = false;
    bool _PhotoShareRewardClaimed = false;
    bool _StudioTut = false;
    bool _LibraryTut = false;
    bool _ClawMachineTut = false;
    bool _AdInformed = false;
    bool _FBFollow = false;
    bool _InstaFollow = false;
    bool _xFollow = false;
    bool _discordFollow = false;
    bool _HapticsEnabled = false;
    bool _HasRated = false;
    bool _DailyPhraseTutorial = false;
    int _TotalDecorationsUnlocked = 0;
    int _TotalGamesWon = 0;
    int _TotalWordGamesWon = 0;
    int _TotalKitchenGamesWon = 0;
    int _TotalMiniGamesWon = 0;
    Structs::OrdinaryBox _OrdinaryBox{true, 0};
    Structs::LuckyBox _LuckyBox{0, 0};
    Structs::User _User{"", -1, false};
    OutfitSkins::NiloSkins _NiloSkins = OutfitSkins::NiloSkins::CreateDefault();
    GameTracker _GameTracker;
    std::vector<std::string> _SongsOwned;
    std::vector<std::string> _ItemsOwned;
    // The word-connect hint tutorials ("Single", "Multi", "Bullseye") that already topped the
    // clover balance up to their price; each tops up once per player.
    std::vector<std::string> _HintTutorialTopUps;
    OrderedMap<std::string, PlayerDecoration> _PlayerDecorationData;  // by decoration controller name
    OrderedMap<Enums::Currency, int> _PlayerEconomy;
    OrderedMap<Enums::Hint, int> _PlayerHints;  // legacy hint counts, kept and merged
    OrderedMap<Enums::MainGames, Structs::MainGameData> _MainGameData;
    std::vector<Collections::CollectionProgress> CollectionsProgress;

    // This run only, never saved.
    Enums::PhrasesOrder _PhrasesOrder = Enums::PhrasesOrder::Recent;
    int _TotalFrogSlingGames = 0;
    int _TotalLilypadJumpGames = 0;

    // Stamps the record (a new _SaveID, the current version, SavedTimestamp = now) and writes it.
    engine::JsonValue Serialize();
    // Fills a freshly built record. Every key is optional: what is absent, null or unreadable
    // keeps its value, and each thing skipped is logged. Never throws for bad content.
    void Deserialize(const engine::JsonValue& node);
    // The same from the stored text; text that is no JSON is logged and changes nothing.
    void DeserializeText(std::string_view text);
    // True when a stored value is a player profile: an object with some of the members every
    // writer of the record has written, each of its type.
    static bool ReadsAsRecord(const engine::JsonValue& value);

    // The fields as indented JSON, for logs and the developer tools; not stamped, not the save.
    std::string ToString() const;

private:
    engine::JsonValue Write() const;
};

}  // namespace Nilo
