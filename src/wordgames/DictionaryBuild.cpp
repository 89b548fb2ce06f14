/*
 * Builds the dictionary popup in code and wires it to its Dictionary component. Dictionary::Build
 * makes the panel, runs BuildList once for words and once for phrases, and copies the returned
 * parts into the component's two parallel sets of fields. List rows are not made here: the
 * component is handed small factory functions for word rows and empty-list rows. The listeners
 * come last, since they need both the finished widgets and the component, and the popup is
 * returned hidden.
 */
#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"
#include "wordgames/Dictionary.h"

namespace Nilo {

using namespace engine;
using namespace UiBuild;

namespace {

constexpr Color kInk = Color::FromBytes(74, 53, 72);
constexpr Vec2 kFrame{1100, 960};
constexpr Vec2 kRow{860, 72};
constexpr float kRowGap = 8;

// An empty key skips localization and leaves the label blank, as for the Page label, whose text
// has to be set later.
Text* WhiteLabel(GameObject* parent, std::string name, std::string key, float size, Vec2 at, Vec2 box) {
    Text* text = Label(parent, std::move(name), "", size, at, box);
    if (!key.empty()) Localize(text, std::move(key));
    return text;
}

// A row of the list: a word (or phrase) to tap.
GameObject* WordRow(GameObject* parent) {
    // The caption is a single space, not nothing, because the child named Text is looked up next
    // and used without a null test.
    Button* row = PushButton(parent, "Word", "wordgames/dictionary/row", {}, kRow, " ");
    Text* text = row->gameObject()->Find("Text")->GetComponent<Text>();
    text->SetFontSize(40);
    text->SetBold(true);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(26, 40);
    row->gameObject()->AddComponent<ButtonClickSound>();
    return row->gameObject();
}

// A row saying the list is empty.
GameObject* EmptyRow(GameObject* parent, std::string key) {
    // Twice the height of a word row, 860 by 144, which leaves the message a box of 800 by 134 to
    // wrap in.
    Image* row = Picture(parent, "Empty", "wordgames/dictionary/row_empty", {}, {kRow.x, kRow.y * 2});
    // Made while the popup is open: the text is set at once, not when the row wakes.
    Text* text = Label(row->gameObject(), "Text", "", 36, {}, {kRow.x - 60, kRow.y * 2 - 10});
    text->SetWrapping(true);
    LocalizationExtensions::SetLocalizedText(*text, key);
    return row->gameObject();
}

Button* RoundButton(GameObject* parent, std::string name, std::string_view sprite, Vec2 at) {
    Button* button = PushButton(parent, std::move(name), sprite, at, {100, 100});
    button->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

// One list of the popup: search, order switch, six rows and the page turners. The names given
// are the list's own; the rows come from the templates set on the dictionary.
struct ListParts {
    GameObject* root = nullptr;
    RectTransform* container = nullptr;
    InputField* search = nullptr;
    Button* searchButton = nullptr;
    Toggle* order = nullptr;
    RectTransform* checkmark = nullptr;
    Text* page = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
};

ListParts BuildList(GameObject* frame, std::string name, std::string orderKey) {
    ListParts parts;
    // Both lists fill the same frame and nothing here hides either, so choosing the one to show is
    // left to the component.
    parts.root = Fill(frame, std::move(name))->gameObject();

    Image* box = Picture(parts.root, "Search", "ui/text_box", {-200, 255}, {560, 90});
    parts.search = box->gameObject()->AddComponent<InputField>();
    Text* typed = Label(box->gameObject(), "Text", "", 40, {}, {510, 80});
    typed->SetColor(kInk);
    typed->SetAlignment(TextAnchor::MiddleLeft);
    parts.search->SetTextComponent(typed);
    parts.search->SetCharacterLimit(24);
    Text* hint = Label(box->gameObject(), "Placeholder", "", 40, {}, {510, 80});
    // The ink colour again at alpha 110 of 255, so the hint reads fainter than typed text.
    hint->SetColor(Color::FromBytes(74, 53, 72, 110));
    hint->SetAlignment(TextAnchor::MiddleLeft);
    Localize(hint, "dictionary_search");
    parts.search->SetPlaceholder(hint);
    parts.searchButton = RoundButton(parts.root, "SearchButton", "wordgames/dictionary/search", {135, 255});

    WhiteLabel(parts.root, "OrderLabel", std::move(orderKey), 34, {290, 255}, {180, 80})->SetWrapping(true);
    Image* track = Picture(parts.root, "Order", "wordgames/dictionary/toggle_track", {430, 255}, {84, 52});
    parts.order = track->gameObject()->AddComponent<Toggle>();
    Image* knob = Picture(track->gameObject(), "Checkmark", "wordgames/dictionary/toggle_knob",
                          {Dictionary::CheckmarkOff, 0}, {44, 44});
    // The knob lies over the track, which carries the Toggle, so it must let taps through.
    knob->SetRaycastTarget(false);
    parts.checkmark = RectTransform::Of(knob->gameObject());

    // The rows; a drag across them turns the page.
    RectTransform* rowsRect = Rect(parts.root, "Rows", {0, -55}, {kRow.x, 6 * kRow.y + 5 * kRowGap});
    auto* area = rowsRect->gameObject()->AddComponent<Image>();
    // Fully transparent: the image is there to give drags a surface, also in the gaps between
    // rows.
    area->SetColor(Color{1, 1, 1, 0});
    parts.container = RectTransform::Of(area->gameObject());
    auto* rows = area->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->SetSpacing(kRowGap);
    // The layout only places the rows. With size control and expansion off, a word row keeps its
    // height of 72 and the empty row its 144.
    rows->SetChildControlWidth(false);
    rows->SetChildControlHeight(false);
    rows->SetChildForceExpandWidth(false);
    rows->SetChildForceExpandHeight(false);

    parts.previous = RoundButton(parts.root, "Previous", "wordgames/dictionary/arrow_previous", {-300, -370});
    parts.page = WhiteLabel(parts.root, "Page", "", 44, {0, -370}, {400, 80});
    parts.page->SetBold(true);
    parts.next = RoundButton(parts.root, "Next", "wordgames/dictionary/arrow_next", {300, -370});
    return parts;
}

}  // namespace

GameObject* Dictionary::Build(GameObject* parent) {
    GameObject* root = PopupPanel(parent, "Dictionary", kFrame);
    GameObject* frame = root->Find("Frame");
    Text* title = WhiteLabel(frame, "Title", "dictionary_title", 64, {0, 367}, {800, 90});
    title->SetBold(true);
    Button* close = PushButton(frame, "Close", "ui/button_close", {500, 420}, {110, 110});
    close->gameObject()->AddComponent<ButtonClickSound>();

    // The fields are filled after AddComponent returns, so nothing the component does while being
    // attached can count on them.
    auto* dictionary = root->AddComponent<Dictionary>();
    dictionary->_ObjToDeactivate = root;
    dictionary->_Destroy = true;
    dictionary->_Banner = Bind<RectTransform>(*root, "Frame");

    const ListParts words = BuildList(frame, "WordList", "dictionary_order");
    dictionary->_WordList = words.root;
    dictionary->_Container = words.container;
    dictionary->_Search = words.search;
    dictionary->_WordsOrder = words.order;
    dictionary->_WordsOrderCheckmark = words.checkmark;
    dictionary->_Page = words.page;
    dictionary->_PreviousButton = words.previous->gameObject();
    dictionary->_NextButton = words.next->gameObject();
    // Factories, not templates: each call builds a new row under the parent it is given. They
    // capture nothing, so they do not depend on this function's locals.
    dictionary->_WordPanel = &WordRow;
    dictionary->_NoWordsPanel = [](GameObject* p) { return EmptyRow(p, "dictionary_no_words"); };
    dictionary->_NoWordsPanelSearch = [](GameObject* p) { return EmptyRow(p, "dictionary_no_words_search"); };

    // The same fields as for the words, with the Phrase suffix. A part added to ListParts for the
    // component must be assigned in both blocks, or one list is left without it.
    const ListParts phrases = BuildList(frame, "PhraseList", "dictionary_order_unlocked");
    dictionary->_PhraseList = phrases.root;
    dictionary->_ContainerPhrase = phrases.container;
    dictionary->_SearchPhrase = phrases.search;
    dictionary->_WordsOrderPhrase = phrases.order;
    dictionary->_WordsOrderCheckmarkPhrase = phrases.checkmark;
    dictionary->_PagePhrase = phrases.page;
    dictionary->_PreviousButtonPhrase = phrases.previous->gameObject();
    dictionary->_NextButtonPhrase = phrases.next->gameObject();
    dictionary->_WordPanelPhrase = &WordRow;
    dictionary->_NoWordsPanelPhrase = [](GameObject* p) { return EmptyRow(p, "dictionary_no_phrases"); };
    dictionary->_NoWordsPanelSearchPhrase = [](GameObject* p) {
        return EmptyRow(p, "dictionary_no_phrases_search");
    };
    // A missing table is logged and not fatal: the popup is still built and the phrase text keeps
    // its initial value.
    if (auto table = Files::ReadAll(Assets::Path("wordgames/dailyphrase/phrases.csv")))
        dictionary->_DailyPhraseTextAsset = std::move(*table);
    else
        Log::Error("Dictionary: there is no phrase table; no phrase is listed");

    // The definition of a word or phrase, with the way back to the list.
    GameObject* definition = Fill(frame, "Definition")->gameObject();
    Image* paper =
        Picture(definition, "Paper", "wordgames/dictionary/definition_panel", {0, -30}, {960, 620});
    Text* text = Label(paper->gameObject(), "Text", "", 36, {}, {880, 560});
    text->SetColor(kInk);
    text->SetWrapping(true);
    text->SetAlignment(TextAnchor::UpperLeft);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(20, 36);
    // Shares the paper with the definition text. Both are handed over as separate objects, so that
    // one can be shown without the other.
    Text* loading = Label(paper->gameObject(), "Loading", "", 44, {}, {860, 300});
    loading->SetColor(kInk);
    loading->SetWrapping(true);
    Button* back = PushButton(definition, "Back", "ui/button_green", {0, -390}, {360, 110}, " ");
    Localize(back->gameObject()->Find("Text")->GetComponent<Text>(), "generic_back");
    back->gameObject()->AddComponent<ButtonClickSound>();
    definition->SetActive(false);
    dictionary->_Definition = definition;
    dictionary->_DefinitionText = text;
    dictionary->_DefinitionTextObj = text->gameObject();
    dictionary->_Loading = loading->gameObject();
    dictionary->_LoadingText = loading;

    // The callbacks hold a Ref and test it, so a call that comes after the component is destroyed
    // does nothing.
    const Ref<Dictionary> self(dictionary);
    close->onClick.AddListener(*dictionary, [self] {
        if (self) self->Close();
    });
    back->onClick.AddListener(*dictionary, [self] {
        if (self) self->CloseDefinition();
    });
    const std::pair<const ListParts*, bool> lists[] = {{&words, false}, {&phrases, true}};
    for (const auto& [list, isPhrase] : lists) {
        // Copied to a plain local because lambdas could not capture structured bindings before
        // C++20. The list pointer must stay out of the captures: words and phrases end with this
        // function.
        const bool phrase = isPhrase;
        list->searchButton->onClick.AddListener(*dictionary, [self, phrase] {
            if (self) phrase ? self->SearchPhrases() : self->Search();
        });
        list->search->onEndEdit.AddListener(*dictionary, [self, phrase](const std::string& typed) {
            // Ending the edit with an empty field does nothing, while the search button runs the
            // search even then. Typing "sun" and leaving the field calls Search, or SearchPhrases
            // in the phrase list.
            if (self && !typed.empty()) phrase ? self->SearchPhrases() : self->Search();
        });
        list->previous->onClick.AddListener(*dictionary, [self, phrase] {
            if (self) phrase ? self->PreviousPhrase() : self->Previous();
        });
        list->next->onClick.AddListener(*dictionary, [self, phrase] {
            if (self) phrase ? self->NextPhrase() : self->Next();
        });
        list->container->gameObject()->AddComponent<DictionarySwipe>()->dictionary = self;
    }
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
