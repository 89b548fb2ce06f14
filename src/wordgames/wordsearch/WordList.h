#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "wordgames/wordconnect/ObjectPool.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Vesko::WordSearch {

class Board;

// One word of the list beside the grid, with its found mark.
class WordListItem : public engine::Component {
public:
    engine::Ref<engine::Text> wordText;
    engine::Ref<engine::GameObject> foundIndicator;

    void Setup(const std::string& word);
    void SetWordFound();
};

// Lays the items out in `rows` rows of about equal width, left to right.
class WordListLayoutGroup : public engine::Component {
public:
    int spacing = 0;
    int rows = 1;
    float marginTop = 0;
    float marginBottom = 0;

    void Layout();
    float PreferredHeight() const;
};

// The board's words, each marked once found.
class WordList : public engine::Component {
public:
    engine::Ref<engine::GameObject> wordListContainer;
    engine::Prefab itemTemplate;
    engine::Ref<engine::CanvasGroup> wordListCanvasGroup;
    std::map<std::string, engine::Ref<WordListItem>> wordListItems;

    void Initialize();
    void Setup(const Board& board);
    void SetWordFound(const std::string& word);

private:
    std::optional<WordConnect::ObjectPool> pool_;
};

}  // namespace Vesko::WordSearch
