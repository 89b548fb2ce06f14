#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SingletonComponent.h"
#include "player/Item.h"
#include "wardrobe/OutfitPiece.h"
#include "wardrobe/OutfitSet.h"

namespace Nilo {

// The closet's catalogue of pieces and sets, in authored order, with the pieces by the skin they
// put on, and the "new" flag of every item kept across runs in items.json.
class OutfitsManager : public SingletonComponent<OutfitsManager> {
public:
    static constexpr std::string_view ItemsFileName = "items.json";

    std::vector<std::shared_ptr<Item>> _AllItems;
    std::vector<std::shared_ptr<OutfitSet>> _AllSets;
    // Built at start: every piece of _AllItems by its skin's name; of two with one skin, the later.
    std::map<std::string, std::shared_ptr<OutfitPiece>, std::less<>> activeOutfitPiecesBySkin;

    // What a set costs the player: its pieces not owned yet, each less the set discount.
    static int GetSetCost(const OutfitSet& set);
    // The price the player pays for an item: a set's cost, else its price.
    static int PriceOf(const Item& item);
    // The cheapest whole outfit (a set, or a piece of the Outfit category) the player does not own;
    // the first of equal prices; null when every one is owned.
    std::shared_ptr<Item> FindCheapestOutfitNotOwned() const;
    // The cheapest item of any kind the player does not own (the first of equal prices), or null.
    std::shared_ptr<Item> FindCheapestNotOwnedItem() const;
    // The pieces of the catalogue the player owns.
    int CountOwnedOutfits() const;
    std::shared_ptr<OutfitPiece> GetActiveOutfitPieceBySkin(std::string_view skin) const;

    // Builds the skin table from _AllItems.
    void IndexSkins();
    // The new flags: a missing or unreadable file makes every item new; an item the file does not
    // name keeps the flag it was authored with.
    void LoadAllItemsFromFile();
    void SaveAllItemsToFile() const;
    // The new flags as items.json holds them.
    std::string NewFlagsText() const;
    static std::filesystem::path ItemsFilePath();

protected:
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;
};

}  // namespace Nilo
