/*
 * Builds a hidden popup and refills it on each opening. Open removes the rows of the previous
 * showing, takes the current words from WordsOf and clones the hidden template row once per word,
 * so the list is a snapshot and words found while it is open do not appear. Close only hides the
 * popup; the old rows stay until the next Open.
 */
#include "wordgames/ExtraWordsUI.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "ui/UiBuild.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace Nilo {

using namespace engine;

namespace {
// Dark text on the cream paper of the popup.
constexpr Color kInk = Color::FromBytes(74, 53, 72);
}  // namespace

std::vector<std::string> ExtraWordsUI::WordsOf(int type) {
    // A type whose game does not exist falls past both tests to the empty list. Word search also
    // needs an active board.
    if (type == 0)
        if (auto game = WordConnect::GameController::Instance()) return game->GetExtraWords();
    if (type == 1)
        if (auto game = Vesko::WordSearch::GameManager::Instance(); game && game->ActiveBoard)
            return game->ActiveBoard->extraWords;
    return {};
}

void ExtraWordsUI::Open(int type) {
    if (_Container)
        for (int i = _Container->childCount() - 1; i >= 0; --i) {
            GameObject* row = _Container->GetChild(i);
            // The template lives in the container too, and the cloning below needs it alive.
            if (_Word && row == _Word->gameObject()) continue;
            DestroyImmediate(row);
        }
    gameObject()->SetActive(true);
    const std::vector<std::string> words = WordsOf(type);
    if (_Word && _Container)
        for (const std::string& word : words) {
            GameObject* row = Instantiate(_Word->gameObject(), _Container.get());
            row->name = "Row";
            // For "sun" this gives "- sun", a tab and +5 with an icon. The +5 is fixed text, not
            // read from a reward value.
            row->GetComponent<Text>()->SetText("- " + word + "\t +5<sprite=2>");
            row->SetActive(true);
        }
    if (_Desc)
        LocalizationExtensions::SetLocalizedText(
            *_Desc, words.empty() ? "extra_words_non_found" : "extra_words_found");
}

void ExtraWordsUI::Close() {
    gameObject()->SetActive(false);
}

ExtraWordsUI* ExtraWordsUI::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "ExtraWordsUI", Color::black().WithAlpha(0.6f))->gameObject();
    GameObject* frame = Picture(root, "Frame", "wordgames/popup_frame", {0, 0}, {900, 760})->gameObject();
    Text* title = Label(frame, "Title", "", 64, {0, 300}, {800, 100});
    title->SetBold(true);
    Localize(title, "extra_words_title");
    Text* desc = Label(frame, "Desc", "", 40, {0, 200}, {800, 90});
    desc->SetWrapping(true);
    desc->SetColor(kInk);
    GameObject* list = Rect(frame, "Container", {0, -90}, {700, 460})->gameObject();
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(8);
    Text* row = Label(list, "Word", "", 44, {}, {700, 60});
    row->SetRichText(true);
    row->SetColor(kInk);
    // The sprite tag in the rows picks from this list by number, so reordering it changes the
    // icon.
    row->SetSprites(
        {Sprite::Load("icons/silver_note"), Sprite::Load("icons/gold_note"), Sprite::Load("icons/clover")});
    row->gameObject()->SetActive(false);
    Button* close = PushButton(frame, "Close", "ui/button_close", {410, 340}, {110, 110});

    auto* popup = root->AddComponent<ExtraWordsUI>();
    popup->_Desc = desc;
    popup->_Word = row;
    popup->_Container = list;
    close->onClick.AddListener(*popup, [popup = Ref<ExtraWordsUI>(popup)] {
        if (popup) popup->Close();
    });
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
