#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class TabController;

namespace Nilo {

class ScrollToItem;

// The full-screen panel from which every game starts: one page of cards per game category (the
// kitchen games, the word games, the frog games), a tab for each page, a guide behind each card's
// info button, and a pointing hand that can draw the eye to one card.
class GameSelector : public engine::Component {
public:
    struct GameElements {
        std::string title;  // localization key of the page title
        engine::Ref<engine::RectTransform> content;
        std::vector<engine::Ref<engine::GameObject>> titleContent;
        engine::Ref<engine::GameObject> navigationIcon;
    };

    engine::Ref<engine::ScrollRect> _Scroll;
    engine::Ref<engine::GameObject> _Fade;
    engine::Ref<engine::GameObject> _Hand;
    engine::Ref<engine::Text> _TitleText;
    engine::Ref<engine::GameObject> _EnglishWordDescription;
    GameElements kitchenGamesElements, wordGamesElements, frogGamesElements;
    engine::Ref<TabController> _TabController;
    engine::Ref<ScrollToItem> _ScrollToItem;
    // The mini games' guide templates, by mini-game number (hidden; the hub registry lends them
    // to the cards).
    std::vector<engine::Ref<engine::GameObject>> _MiniGameGuides;

    std::map<Enums::GameCategories, GameElements> gameElements;
    std::vector<std::function<void()>> callbacks;
    Enums::GameCategories currentPage = Enums::GameCategories::WordGames;

    // Shows the selector on the page of that category.
    void SetupGameSelector(Enums::GameCategories category);
    // Dims everything but the card, points the hand at its play button (plus the offset) and
    // calls back when the player taps that button; closing the selector ends it without the call.
    void HighlightObject(engine::RectTransform& card, engine::Vec3 handOffset, bool scrollEnabled,
                         std::function<void()> callback);
    // The card at this index of the current page, or null.
    engine::RectTransform* GetCard(int index) const;
    // The card of a main game on the current page, or null.
    engine::RectTransform* CardOf(Enums::MainGames game) const;
    // The page a main game's card is on, if it has one.
    static std::optional<Enums::GameCategories> PageOf(Enums::MainGames game);

    // The selector under `parent`, hidden.
    static GameSelector* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RegisterPages();
};

}  // namespace Nilo
