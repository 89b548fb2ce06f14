/*
 * Shows a board's words as pooled items in centred rows and marks the ones found. WordList::Setup
 * hands the old items back to the pool, takes one per distinct word, lets the container's layout
 * place them and fades the list in. SetWordFound looks words up in the map that Setup filled, so
 * Setup must have run for the current board. Layout works from the active children at the moment
 * of the call, so it has to run again when the items change.
 */
#include "wordgames/wordsearch/WordList.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/Config.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "wordgames/wordsearch/Board.h"

namespace Vesko::WordSearch {

using namespace engine;

namespace {
constexpr int kPreFill = 10;
constexpr float kFadeSeconds = 0.5f;

// The text's width plus 24, but at least the item's height, so short words don't get a box
// narrower than it is high: at height 80, text 40 wide gives max(64, 80) = 80.
float PreferredWidth(GameObject& item) {
    auto* list = item.GetComponent<WordListItem>();
    const float text = list && list->wordText ? list->wordText->preferredWidth() : 0;
    return std::max(text + 24, RectTransform::Of(&item)->sizeDelta().y);
}
}  // namespace

void WordListItem::Setup(const std::string& word) {
    if (wordText) wordText->SetText(word);
    if (foundIndicator) foundIndicator->SetActive(false);
}

void WordListItem::SetWordFound() {
    if (foundIndicator) foundIndicator->SetActive(true);
}

void WordListLayoutGroup::Layout() {
    std::vector<GameObject*> items;
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (GameObject* child = gameObject()->GetChild(i);
            child->activeSelf() && child->GetComponent<WordListItem>())
            items.push_back(child);
    auto* self = RectTransform::Of(gameObject());
    if (items.empty() || !self) return;
    std::vector<float> widths;
    for (GameObject* item : items) widths.push_back(PreferredWidth(*item));
    const float total = std::accumulate(widths.begin(), widths.end(), 0.0f) + spacing * (items.size() - 1.0f);
    // The width each row should reach before the next one starts. Four items of 100 with spacing
    // 10 in 2 rows: total 430, target 215; the first row counts 110, then 220, so the third item
    // opens row two. A row closes only once it has reached the target, so it may run past it by
    // part of an item, but there are never more lines than rows.
    const float target = total / std::max(1, rows);
    const float height = RectTransform::Of(items.front())->sizeDelta().y;
    // Rows first, then each row centred.
    std::vector<std::vector<std::size_t>> lines(1);
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (used >= target && !lines.back().empty()) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().push_back(i);
        used += widths[i] + spacing;
    }
    const float top = self->rect().height / 2 - marginTop;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Starting one spacing below zero cancels the gap added after the last item: three items
        // of 100 with spacing 14 give -14 + 3 * 114 = 328.
        float width = -static_cast<float>(spacing);
        for (std::size_t i : lines[line]) width += widths[i] + spacing;
        float x = -width / 2;
        const float y = top - height / 2 - line * (height + spacing);
        for (std::size_t i : lines[line]) {
            auto* rect = RectTransform::Of(items[i]);
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetSizeDelta({widths[i], height});
            rect->SetAnchoredPosition({x + widths[i] / 2, y});
            x += widths[i] + spacing;
        }
    }
}

// Takes the first active item's height for all rows and counts the configured rows, even if Layout
// fills fewer. Height 50, 2 rows, spacing 10 and margins of 5 give 100 + 10 + 10 = 120. With no
// items only gaps and margins remain.
float WordListLayoutGroup::PreferredHeight() const {
    float first = 0;
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (GameObject* child = gameObject()->GetChild(i);
            child->activeSelf() && child->GetComponent<WordListItem>()) {
            first = RectTransform::Of(child)->sizeDelta().y;
            break;
        }
    return first * rows + (rows - 1) * spacing + marginTop + marginBottom;
}

void WordList::Initialize() {
    // The pool is made once and kept for later boards; without a template nothing is made and
    // Setup shows no words.
    if (pool_ || !itemTemplate) return;
    pool_.emplace(itemTemplate, kPreFill, wordListContainer ? wordListContainer.get() : gameObject());
    wordListItems.clear();
}

void WordList::Setup(const Board& board) {
    Initialize();
    if (pool_) pool_->ReturnAllObjectsToPool();
    wordListItems.clear();
    GameObject* container = wordListContainer ? wordListContainer.get() : gameObject();
    if (wordListCanvasGroup) wordListCanvasGroup->SetAlpha(0);
    if (!pool_) return;
    for (const std::string& word : board.words) {
        if (wordListItems.contains(word)) {
            Log::Warning("[WordList] Board contains duplicate words. Word: " + word);
            continue;
        }
        GameObject* object = pool_->GetObject(container);
        auto* item = object ? object->GetComponent<WordListItem>() : nullptr;
        if (!item) continue;
        // A reused object may still hold its place from an earlier board. Layout goes by child
        // order, so moving each one to the end keeps the items in the order of board.words.
        object->SetAsLastSibling();
        item->Setup(word);
        wordListItems[word] = item;
    }
    if (auto* layout = container->GetComponent<WordListLayoutGroup>()) layout->Layout();
    if (wordListCanvasGroup) DOFade(*wordListCanvasGroup, 1, kFadeSeconds).SetTarget(gameObject());
}

// Records the word in the shared dictionary, once, before looking for its item, so a word that
// isn't on this list is still recorded even though an error is logged.
void WordList::SetWordFound(const std::string& word) {
    auto& dictionary = Nilo::Config::Dictionary::completedWords;
    if (std::find(dictionary.begin(), dictionary.end(), word) == dictionary.end()) dictionary.push_back(word);
    auto it = wordListItems.find(word);
    if (it == wordListItems.end() || !it->second) {
        Log::Error("[WordList] Word does not exist in the word list: " + word);
        return;
    }
    it->second->SetWordFound();
}

}  // namespace Vesko::WordSearch
