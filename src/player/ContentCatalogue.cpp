/*
 * Builds the content catalogue from a folder of JSON files, one list of records per kind. Load
 * hands ReadFile a callback per file; the callback reads its fields through a RecordReader and
 * adds the finished record to the catalogue. A BadRecord thrown anywhere on that path costs just
 * the record being read, and a file that cannot be used costs just its own records. One IdRegister
 * is shared by all the files, and outfit pieces must be read before the sets that refer to them.
 */
#include "player/ContentCatalogue.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/Guid.h"
#include "player/ProductDataAd.h"
#include "wardrobe/OutfitSkins.h"

namespace Nilo {
namespace {

using engine::Color;
using engine::JsonValue;

// A type of its own, so that ReadFile catches broken records and lets other exceptions through.
// The text is written to follow "record 3: " in the log, as in: "Price" is string, not a whole
// number.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Authored data is read strictly: anything but the expected type is a broken record.
class RecordReader {
public:
    // Only a reference is kept, so the JSON value must outlive the reader. In ReadFile it is an
    // element of the parsed list, which stays alive during the call.
    explicit RecordReader(const JsonValue& json) : json_(json) {
        if (!json.is_object()) throw BadRecord(std::string("is ") + json.type_name() + ", not an object");
    }

    // The common path of the typed getters: the caller passes the type test as a member function
    // pointer. A missing member and an explicit null both give nullptr, which the getters turn
    // into their fallback; a value of the wrong type throws instead of being converted.
    const JsonValue* Member(std::string_view key, bool (JsonValue::*isType)() const noexcept,
                            const char* wanted) const {
        auto it = json_.find(key);
        if (it == json_.end() || it->is_null()) return nullptr;
        if (!((*it).*isType)()) throw BadRecord(Quoted(key) + " is " + it->type_name() + ", not " + wanted);
        return &*it;
    }

    std::string Text(std::string_view key, std::string fallback = {}) const {
        auto* value = Member(key, &JsonValue::is_string, "a text");
        return value ? value->get<std::string>() : fallback;
    }
    std::string RequiredText(std::string_view key) const {
        std::string text = Text(key);
        // An empty text counts as missing, just like an absent member.
        if (text.empty()) throw BadRecord(Quoted(key) + " is missing");
        return text;
    }
    int Int(std::string_view key, int fallback = 0) const {
        // A value such as 2.5 is refused, not rounded.
        auto* value = Member(key, &JsonValue::is_number_integer, "a whole number");
        return value ? value->get<int>() : fallback;
    }
    float Float(std::string_view key, float fallback = 0) const {
        // Unlike Int this takes both forms, so a weight may be written as 2 or as 2.5.
        auto* value = Member(key, &JsonValue::is_number, "a number");
        return value ? value->get<float>() : fallback;
    }
    bool Bool(std::string_view key, bool fallback) const {
        auto* value = Member(key, &JsonValue::is_boolean, "true or false");
        return value ? value->get<bool>() : fallback;
    }
    const JsonValue* Object(std::string_view key) const {
        return Member(key, &JsonValue::is_object, "an object");
    }
    const JsonValue* Array(std::string_view key) const { return Member(key, &JsonValue::is_array, "a list"); }

    std::vector<std::string> Texts(std::string_view key) const {
        // A missing list gives an empty one, so callers need no test of their own.
        std::vector<std::string> texts;
        if (auto* array = Array(key))
            for (const auto& element : *array) {
                // One wrong element breaks the whole record. That includes a null, which is
                // accepted in place of a member but not inside a list.
                if (!element.is_string())
                    throw BadRecord(Quoted(key) + " holds " + engine::Json::Dump(element) + ", no text");
                texts.push_back(element.get<std::string>());
            }
        return texts;
    }

    template <engine::NamedEnum E>
    static E EnumFrom(std::string_view key, const std::string& name) {
        // Shared by Enum and Enums, so an unknown name is handled alike for a single value and
        // inside a list.
        if (auto value = engine::EnumNames<E>::Parse(name)) return *value;
        throw BadRecord(Quoted(key) + " '" + name + "' names no member");
    }
    template <engine::NamedEnum E>
    E Enum(std::string_view key, E fallback) const {
        auto* value = Member(key, &JsonValue::is_string, "a name");
        // The fallback stands in for a missing name only. A misspelled one throws, so a typing
        // error does not quietly become the default.
        return value ? EnumFrom<E>(key, value->get<std::string>()) : fallback;
    }
    template <engine::NamedEnum E>
    std::vector<E> Enums(std::string_view key) const {
        std::vector<E> values;
        for (const auto& name : Texts(key)) values.push_back(EnumFrom<E>(key, name));
        return values;
    }
    std::vector<int> Ints(std::string_view key) const {
        std::vector<int> values;
        if (auto* array = Array(key))
            for (const auto& element : *array) {
                if (!element.is_number_integer())
                    throw BadRecord(Quoted(key) + " holds " + engine::Json::Dump(element) +
                                    ", no whole number");
                values.push_back(element.get<int>());
            }
        return values;
    }

private:
    const JsonValue& json_;
};

// Ids the profile stores must name one record each, across every kind.
class IdRegister {
public:
    // The record's id, checked; it is taken only when the record has been read whole (Commit).
    std::string Check(const std::string& id) const {
        if (!Guid::Parse(id)) throw BadRecord("id '" + id + "' is no GUID text");
        // Looking at the pending ids as well catches a repeat within one record, such as two
        // variations of a decoration with the same guid.
        if (taken_.contains(id) || pending_.contains(id)) throw BadRecord("id '" + id + "' is used twice");
        pending_.insert(id);
        return id;
    }
    // merge moves the entries over and would leave behind those already taken. Check has refused
    // such ids, so pending_ is empty afterwards and ready for the next record.
    void Commit() { taken_.merge(pending_); }
    // Frees the ids of a record that was left out: if record 2 breaks after its id was checked,
    // record 3 may still use that id.
    void Drop() { pending_.clear(); }

private:
    std::set<std::string> taken_;
    mutable std::set<std::string> pending_;
};

// Reads one file and calls read once per element of its list. A file that is missing, is not JSON
// or holds no list is logged and skipped, and Load goes on with the next kind.
template <class Read>
void ReadFile(const std::filesystem::path& folder, std::string_view name, IdRegister& ids, Read read) {
    const std::filesystem::path path = folder / name;
    auto text = engine::Files::ReadAll(path);
    if (!text) {
        engine::Log::Error("content file '" + path.string() +
                           "' is missing or unreadable; its records are left out");
        return;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok()) {
        engine::Log::Error("content file '" + path.string() + "' is not valid JSON (" + parsed.error +
                           "); its records are left out");
        return;
    }
    if (!parsed.value.is_array()) {
        engine::Log::Error("content file '" + path.string() +
                           "' holds no list of records; its records are left out");
        return;
    }
    // The number logged for a broken record is this index, so the first record of a file is record
    // 0.
    for (std::size_t i = 0; i < parsed.value.size(); ++i) {
        try {
            // The callbacks add to the catalogue as their last step, so an exception from here
            // leaves no half-read record in the lists.
            read(RecordReader(parsed.value[i]));
            // Reached only when the whole record was read; until then its ids are merely pending.
            ids.Commit();
        } catch (const BadRecord& e) {
            ids.Drop();
            engine::Log::Error("content file '" + path.string() + "', record " + std::to_string(i) + ": " +
                               e.what() + "; the record is left out");
        }
    }
}

// "#RRGGBB"; an empty text keeps the fallback.
Color HexColor(const std::string& text, Color fallback) {
    if (text.empty()) return fallback;
    // Seven characters, a leading # and hex digits from position 1 on. With this settled first,
    // stoi below cannot fail or stop early at a stray character.
    const bool shaped = text.size() == 7 && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) throw BadRecord("the colour \"" + text + "\" is not #RRGGBB");
    const auto byte = [&](int at) {
        // Takes two digits at the given position: "#FF8000" gives FF = 255 at 1, 80 = 128 at 3 and
        // 00 = 0 at 5.
        return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return Color::FromBytes(byte(1), byte(3), byte(5));
}

// Fills the fields that songs, song sets, outfits and toys share. The id is checked first, so a
// record with a bad or repeated id is given up before the rest is read.
void ReadItem(const RecordReader& in, IdRegister& ids, Item& item) {
    item.Id = ids.Check(in.RequiredText("Id"));
    item.LocalizationNameKey = in.Text("LocalizationNameKey");
    item.LocalizationDescriptionKey = in.Text("LocalizationDescriptionKey");
    item.ItemName = in.Text("ItemName");
    item.ItemDescription = in.Text("ItemDescription");
    item.Price = in.Int("Price");
    item.Icon = in.Text("Icon");
    // Passing the present value as the fallback keeps the default the type was created with. Load
    // uses the same pattern for the other kinds.
    item.PurchaseType = in.Enum("PurchaseType", item.PurchaseType);
}

void ReadOutfitBase(const RecordReader& in, IdRegister& ids, OutfitBase& outfit) {
    ReadItem(in, ids, outfit);
    outfit.Visible = in.Bool("Visible", outfit.Visible);
}

// A BadRecord thrown for a detail in here passes through to ReadFile, so a broken prize leaves out
// the whole product.
ProductData::Prize ReadPrize(const JsonValue& json) {
    RecordReader in(json);
    ProductData::Prize prize;
    prize.overrideTitle = in.Bool("overrideTitle", false);
    prize.title = in.Text("title");
    prize.overrideDescription = in.Bool("overrideDescription", false);
    prize.description = in.Text("description");
    if (auto* types = in.Array("types"))
        for (const auto& entry : *types) {
            RecordReader holder(entry);
            // The three lists are read independently of one another, and one that is missing comes
            // out empty.
            prize.types.push_back({holder.Enums<Enums::Hint>("prizeHint"),
                                   holder.Enums<Enums::Currency>("prizeCurrency"), holder.Ints("quantity")});
        }
    return prize;
}

}  // namespace

ContentCatalogue ContentCatalogue::Load(const std::filesystem::path& folder) {
    ContentCatalogue catalogue;
    // One register for all the files: a toy that repeats the id of a song is refused, which lets
    // FindItem look through several kinds by id alone.
    IdRegister ids;

    ReadFile(folder, SongSetsFile, ids, [&](const RecordReader& in) {
        auto set = std::make_shared<SongSet>();
        ReadItem(in, ids, *set);
        set->_Set = in.Enum("Set", set->_Set);
        set->Category = in.Text("Category");
        set->UnlockType = in.Enum("UnlockType", set->UnlockType);
        set->CategoryColor = HexColor(in.Text("CategoryColor"), set->CategoryColor);
        // Moved into the catalogue only now that the fields have been read without an exception.
        catalogue.songSets.push_back(std::move(set));
    });
    ReadFile(folder, SongsFile, ids, [&](const RecordReader& in) {
        auto song = std::make_shared<Song>();
        ReadItem(in, ids, *song);
        song->Clip = in.Text("Clip");
        song->_Set = in.Enum("Set", song->_Set);
        song->CanShuffle = in.Bool("CanShuffle", song->CanShuffle);
        song->_SortingOrder = in.Int("SortingOrder", song->_SortingOrder);
        song->SongFeelings = in.Enum("Feelings", song->SongFeelings);
        song->_ProducerName = in.Text("ProducerName");
        song->_YoutubeURL = in.Text("YoutubeURL");
        song->_SpotifyURL = in.Text("SpotifyURL");
        song->_Hue = in.Int("Hue", song->_Hue);
        catalogue.songs.push_back(std::move(song));
    });
    ReadFile(folder, OutfitPiecesFile, ids, [&](const RecordReader& in) {
        auto piece = std::make_shared<OutfitPiece>();
        ReadOutfitBase(in, ids, *piece);
        piece->Category = in.Enum("Category", piece->Category);
        piece->ParentCategory = in.Enum("ParentCategory", piece->ParentCategory);
        piece->Skin = in.RequiredText("Skin");
        // The skin name is tested at load time, so a piece naming a skin that OutfitSkins does not
        // know never enters the catalogue.
        if (!OutfitSkins::IsSkin(piece->Skin))
            throw BadRecord("skin '" + piece->Skin + "' is no skin of Nilo's");
        catalogue.outfitPieces.push_back(std::move(piece));
    });
    ReadFile(folder, OutfitSetsFile, ids, [&](const RecordReader& in) {
        auto set = std::make_shared<OutfitSet>();
        ReadOutfitBase(in, ids, *set);
        for (const auto& pieceId : in.Texts("ItemsInSet")) {
            // Searches the pieces read so far, so this file has to come after the pieces file. A
            // piece that was left out as broken also takes down the sets that name it.
            auto piece = std::ranges::find(catalogue.outfitPieces, pieceId, &OutfitPiece::Id);
            if (piece == catalogue.outfitPieces.end())
                throw BadRecord("piece '" + pieceId + "' is not in the catalogue");
            // The set points at the catalogue's own piece instead of holding a copy of its data.
            set->ItemsInSet.push_back(*piece);
        }
        catalogue.outfitSets.push_back(std::move(set));
    });
    ReadFile(folder, ToysFile, ids, [&](const RecordReader& in) {
        auto toy = std::make_shared<Toy>();
        ReadItem(in, ids, *toy);
        // An authored name key wins; SetKeys runs only for toys that have none.
        if (toy->LocalizationNameKey.empty()) toy->SetKeys();
        catalogue.toys.push_back(std::move(toy));
    });
    ReadFile(folder, DecorationsFile, ids, [&](const RecordReader& in) {
        DecorationItem decoration;
        // Decorations do not go through ReadItem, so the id is checked here. The variations' guids
        // below go into the same register, since they must be as unique as the ids of items.
        decoration.Id = ids.Check(in.RequiredText("Id"));
        decoration.setName = in.Text("setName");
        decoration.setIcon = in.Text("setIcon");
        if (auto* variations = in.Array("variations"))
            for (const auto& entry : *variations) {
                RecordReader variation(entry);
                // Fields are given in the order VariationInfo declares them. A bad guid in one
                // variation leaves out the whole decoration.
                decoration.variations.push_back(
                    {variation.Text("variationName"), ids.Check(variation.RequiredText("guid")),
                     variation.Text("variationIcon"), variation.Int("price"),
                     variation.Enum("purchaseType", Enums::ItemPurchaseType::None)});
            }
        catalogue.decorations.push_back(std::move(decoration));
    });
    ReadFile(folder, CollectionsFile, ids, [&](const RecordReader& in) {
        Collection collection;
        collection.Title = in.Text("Title");
        collection.CollectionName = in.Enum("CollectionName", collection.CollectionName);
        collection.CoverSprite = in.Text("CoverSprite");
        collection.Sketches = in.Texts("Sketches");
        collection.Renders = in.Texts("Renders");
        // A page is drawn from its sketch and painted from its render: each sketch needs one.
        if (collection.Renders.size() != collection.Sketches.size())
            throw BadRecord("\"Renders\" has " + std::to_string(collection.Renders.size()) +
                            " pictures for " + std::to_string(collection.Sketches.size()) + " \"Sketches\"");
        catalogue.collections.push_back(std::move(collection));
    });
    ReadFile(folder, ProductsFile, ids, [&](const RecordReader& in) {
        std::shared_ptr<ProductData> product;
        // The product's type is chosen before its fields are filled. Only "ad" makes a
        // ProductDataAd with its AdGoal; a missing or different kind gives a plain product.
        if (in.Text("kind") == "ad") {
            auto adProduct = std::make_shared<ProductDataAd>();
            adProduct->AdGoal = in.Int("AdGoal");
            product = adProduct;
        } else {
            product = std::make_shared<ProductData>();
        }
        // Required, but it is not one of the GUID ids and does not pass through the register.
        product->productID = in.RequiredText("productID");
        product->productName = in.Text("productName");
        product->productName_key = in.Text("productName_key");
        product->description = in.Text("description");
        product->description_key = in.Text("description_key");
        product->isVisible = in.Bool("isVisible", product->isVisible);
        product->Icon = in.Text("Icon");
        product->isCustomPrize = in.Bool("isCustomPrize", product->isCustomPrize);
        if (auto* prize = in.Object("prize")) product->prize = ReadPrize(*prize);
        if (auto* custom = in.Object("customPrize")) {
            RecordReader prize(*custom);
            // Created only when the record has a "customPrize" object, so a product without one
            // can be told from a product whose custom prize has empty texts.
            product->customPrize.emplace();
            product->customPrize->customPrizeName = prize.Text("customPrizeName");
            product->customPrize->icon = prize.Text("icon");
        }
        catalogue.products.push_back(std::move(product));
    });
    ReadFile(folder, PrizeGamesFile, ids, [&](const RecordReader& in) {
        GachaponGameObj game;
        game.GamePrefab = in.RequiredText("GamePrefab");
        game.Icon = in.Text("Icon");
        game.Type = in.Enum("Type", game.Type);
        catalogue.prizeGames.push_back(std::move(game));
    });
    ReadFile(folder, MiniGamesFile, ids, [&](const RecordReader& in) {
        MiniGame game;
        game.Description = in.Text("Description");
        game.Icon = in.Text("Icon");
        game.Scene = in.RequiredText("Scene");
        game.Type = in.Enum("Type", game.Type);
        game.WheelWeight = in.Float("WheelWeight", game.WheelWeight);
        // Zero is accepted, as is a missing weight, which keeps the default; only a negative one
        // breaks the record.
        if (game.WheelWeight < 0) throw BadRecord("\"WheelWeight\" is below zero");
        game.PurchaseType = in.Enum("PurchaseType", game.PurchaseType);
        game.LevelUnlockedOn = in.Int("LevelUnlockedOn", game.LevelUnlockedOn);
        game.CurrenicesToWin = in.Enum("CurrenicesToWin", game.CurrenicesToWin);
        catalogue.miniGames.push_back(std::move(game));
    });
    return catalogue;
}

std::shared_ptr<Item> ContentCatalogue::FindItem(std::string_view id) const {
    // The lists hold pointers to different types; the return type turns a match from any of them
    // into a pointer to Item.
    auto search = [id](const auto& records) -> std::shared_ptr<Item> {
        for (const auto& record : records)
            if (record->Id == id) return record;
        return nullptr;
    };
    // All five searches run before the loop begins. Their order does not affect the result,
    // because the register let no two records share an id. Decorations are not searched, being no
    // Items; FindVariation covers their variations.
    for (auto found :
         {search(songs), search(songSets), search(outfitPieces), search(outfitSets), search(toys)})
        if (found) return found;
    return nullptr;
}

// Compares the guids of the variations, not the Id of the decoration around them. The pointer
// leads into the catalogue's own vectors, so it is valid only while the catalogue lives and its
// decorations are not changed.
const DecorationItem::VariationInfo* ContentCatalogue::FindVariation(std::string_view guid) const {
    for (const auto& decoration : decorations)
        for (const auto& variation : decoration.variations)
            if (variation.guid == guid) return &variation;
    return nullptr;
}

}  // namespace Nilo
