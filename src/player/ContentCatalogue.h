#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "player/Collection.h"
#include "player/DecorationItem.h"
#include "player/GachaponGameObj.h"
#include "player/MiniGame.h"
#include "player/ProductData.h"
#include "player/Song.h"
#include "player/SongSet.h"
#include "player/Toy.h"
#include "wardrobe/OutfitPiece.h"
#include "wardrobe/OutfitSet.h"

namespace Nilo {

// The game's authored content, read from the JSON files of one folder (assets/content): each file
// a list of records in authored order. Bad data never stops the game: a file that is missing or
// no JSON, and a record that is malformed (no id or a bad one, an id used twice, a name that is
// no member, a value of the wrong type, a set naming a piece that is not there), is logged as an
// error naming the file and the record, and left out; everything else still loads.
class ContentCatalogue {
public:
    static constexpr std::string_view SongSetsFile = "song_sets.json";
    static constexpr std::string_view SongsFile = "songs.json";
    static constexpr std::string_view OutfitPiecesFile = "outfit_pieces.json";
    static constexpr std::string_view OutfitSetsFile = "outfit_sets.json";
    static constexpr std::string_view ToysFile = "toys.json";
    static constexpr std::string_view DecorationsFile = "decorations.json";
    static constexpr std::string_view CollectionsFile = "collections.json";
    static constexpr std::string_view ProductsFile = "products.json";
    static constexpr std::string_view PrizeGamesFile = "prize_games.json";
    static constexpr std::string_view MiniGamesFile = "mini_games.json";

    static ContentCatalogue Load(const std::filesystem::path& folder);

    std::vector<std::shared_ptr<SongSet>> songSets;
    std::vector<std::shared_ptr<Song>> songs;
    std::vector<std::shared_ptr<OutfitPiece>> outfitPieces;
    std::vector<std::shared_ptr<OutfitSet>> outfitSets;
    std::vector<std::shared_ptr<Toy>> toys;
    std::vector<DecorationItem> decorations;
    std::vector<Collection> collections;
    std::vector<std::shared_ptr<ProductData>> products;  // some are ProductDataAd
    std::vector<GachaponGameObj> prizeGames;             // the capsule machine's games
    std::vector<MiniGame> miniGames;                     // the selector's mini-game cards

    // Any kind of item, by id; null when none has it.
    std::shared_ptr<Item> FindItem(std::string_view id) const;
    // The decoration option with this id, or null.
    const DecorationItem::VariationInfo* FindVariation(std::string_view guid) const;
};

}  // namespace Nilo
