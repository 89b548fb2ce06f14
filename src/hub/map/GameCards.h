#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"

namespace Nilo {

// The game selector's pages and cards, read from "content/game_selector.json", and which games
// this build has.
class GameCards {
public:
    // How a card's play button starts its game.
    enum class Start { Word, Scene, MiniGame, Kitchen };

    struct Page {
        Enums::GameCategories category = Enums::GameCategories::WordGames;
        std::string title;   // localization key
        std::string icon;    // the page's tab in the navigation bar
        std::string header;  // the picture behind the title
    };
    struct Card {
        Enums::GameCategories page = Enums::GameCategories::WordGames;
        std::string game;  // the game's enum name (main or mini game)
        Start start = Start::Word;
        std::string scene;  // for Scene cards
        std::string title;  // localization keys
        std::string howTo;
        std::string picture;
    };

    std::vector<Page> pages;
    std::vector<Card> cards;

    // The authored table; a broken file is logged and the built-in word-games page stands in.
    static GameCards Load();
    // The cards of one page, in authored order.
    std::vector<const Card*> CardsOf(Enums::GameCategories page) const;

    // Whether this build has the game (or the place) of that name.
    static bool IsInBuild(std::string_view name);
    static constexpr std::string_view kDecoration = "Decoration";

    // The tea-shop card's play.
    static void OpenKitchen();
};

}  // namespace Nilo
