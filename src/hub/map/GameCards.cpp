/*
 * Reads the game selector's pages and cards from a JSON file into a table that the selector can
 * query by page. Loading is all or nothing: the helpers that turn text into enum values throw on
 * an unknown word, and the loader catches this like any other failure and returns a small built-in
 * table instead. Whether a game is in the build is a separate question, so cards of absent games
 * are loaded too.
 */
#include "hub/map/GameCards.h"

#include <algorithm>
#include <stdexcept>

#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "teashop/CookingPopup.h"

namespace Nilo {

using namespace engine;

namespace {

// What this build has. A card whose game is not listed shows "coming soon" in place of Play; a
// game (or a place of the map) joins by its name here.
constexpr std::string_view kInBuild[] = {
    "WordPuzzles", "WordSearch", "DailyPhrase", "FrogSling", "VodirivAdiro_Boba", "TileMatch", "LilypadJump",
};

// The words are matched exactly, capitals included. A new kind of start needs a line here, or one
// card using it makes the whole file fail to load.
GameCards::Start StartOf(const std::string& text) {
    if (text == "word") return GameCards::Start::Word;
    if (text == "scene") return GameCards::Start::Scene;
    if (text == "minigame") return GameCards::Start::MiniGame;
    if (text == "kitchen") return GameCards::Start::Kitchen;
    throw std::runtime_error("unknown start \"" + text + "\"");
}

Enums::GameCategories CategoryOf(const JsonValue& value) {
    auto category = EnumNames<Enums::GameCategories>::Parse(value.get<std::string>());
    if (!category) throw std::runtime_error("unknown page \"" + value.get<std::string>() + "\"");
    return *category;
}

// One page and one card on it, so the selector has something to offer even without its file.
GameCards BuiltIn() {
    GameCards table;
    table.pages.push_back({Enums::GameCategories::WordGames, "selector_word_games_title",
                           "selector/icon_words", "selector/header_words"});
    table.cards.push_back({Enums::GameCategories::WordGames, "WordPuzzles", GameCards::Start::Word, "",
                           "main_game_word_puzzles_title", "guide_word_puzzles_howto",
                           "selector/card_word_puzzles"});
    return table;
}

}  // namespace

bool GameCards::IsInBuild(std::string_view name) {
    // The comparison is exact, so a card's game must be spelled as in the list above.
    return std::ranges::find(kInBuild, name) != std::end(kInBuild);
}

void GameCards::OpenKitchen() {
    CookingPopup::CreateKitchen();
}

GameCards GameCards::Load() {
    const auto path = Assets::Path("content") / "game_selector.json";
    try {
        auto text = Files::ReadAll(path);
        if (!text) throw std::runtime_error("it is missing");
        JsonParseResult parsed = Json::Parse(*text);
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const JsonValue& json = parsed.value;
        // The table is local until it is complete, so a failure halfway never hands out a partly
        // filled one.
        GameCards table;
        // Keys read with `at` are required and throw when absent; those read with `value` are
        // optional and become empty text.
        for (const auto& page : json.at("pages"))
            table.pages.push_back({CategoryOf(page.at("category")), page.at("title").get<std::string>(),
                                   page.value("icon", ""), page.value("header", "")});
        for (const auto& card : json.at("cards")) {
            Card c;
            c.page = CategoryOf(card.at("page"));
            c.game = card.at("game").get<std::string>();
            c.start = StartOf(card.at("start").get<std::string>());
            c.scene = card.value("scene", "");
            c.title = card.at("title").get<std::string>();
            c.howTo = card.value("howto", "");
            c.picture = card.value("picture", "");
            table.cards.push_back(std::move(c));
        }
        // A file without pages is refused, while one without cards is accepted and gives empty
        // pages.
        if (table.pages.empty()) throw std::runtime_error("it has no page");
        return table;
    } catch (const std::exception& e) {
        Log::Error("Game selector: '" + path.string() + "' cannot be read (" + e.what() +
                   "); only word connect is offered");
        return BuiltIn();
    }
}

// The pointers lead into this table's own cards, in file order. They hold only while the table
// lives and its list is unchanged, so keep the loaded table before calling this. A page with no
// cards gives an empty list.
std::vector<const GameCards::Card*> GameCards::CardsOf(Enums::GameCategories page) const {
    std::vector<const Card*> out;
    for (const Card& card : cards)
        if (card.page == page) out.push_back(&card);
    return out;
}

}  // namespace Nilo
