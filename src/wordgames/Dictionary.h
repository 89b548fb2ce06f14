#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/services/HttpClient.h"
#include "ui/PopupAnimation.h"
#include "wordgames/dailyphrase/CSVReader.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace Nilo {

// The word scene's dictionary: in word connect (and word search) the words found so far, in the
// daily phrase the phrases reached, six to a page, searchable and in either order. A tapped word is
// looked up on the dictionary service; a tapped phrase shows the definition it came with.
class Dictionary : public PopupAnimation {
public:
    static constexpr int RowsPerPage = 6;
    static constexpr double LookupSeconds = 5;
    static constexpr float CheckmarkOn = -12.24f;
    static constexpr float CheckmarkOff = 12.24f;
    static constexpr float CheckmarkSeconds = 0.25f;
    static constexpr std::string_view EntriesPath = "/api/v2/entries/en/";
    // The setting naming the dictionary service's address; unset, the game's own dictionary answers.
    static constexpr std::string_view HostSetting = "dictionary_host";

    // Frame.
    engine::Ref<engine::GameObject> _Pick;
    // Word list.
    engine::Ref<engine::GameObject> _WordList;
    engine::Ref<engine::RectTransform> _Container;
    engine::Prefab _WordPanel, _NoWordsPanel, _NoWordsPanelSearch;
    engine::Ref<engine::InputField> _Search;
    engine::Ref<engine::Toggle> _WordsOrder;
    engine::Ref<engine::RectTransform> _WordsOrderCheckmark;
    engine::Ref<engine::Text> _Page;
    engine::Ref<engine::GameObject> _PreviousButton, _NextButton;
    // Phrase list.
    engine::Ref<engine::GameObject> _PhraseList;
    engine::Ref<engine::RectTransform> _ContainerPhrase;
    engine::Prefab _WordPanelPhrase, _NoWordsPanelPhrase, _NoWordsPanelSearchPhrase;
    engine::Ref<engine::InputField> _SearchPhrase;
    engine::Ref<engine::Toggle> _WordsOrderPhrase;
    engine::Ref<engine::RectTransform> _WordsOrderCheckmarkPhrase;
    engine::Ref<engine::Text> _PagePhrase;
    engine::Ref<engine::GameObject> _PreviousButtonPhrase, _NextButtonPhrase;
    std::string _DailyPhraseTextAsset;
    // Definition view.
    engine::Ref<engine::GameObject> _Definition;
    engine::Ref<engine::Text> _DefinitionText;
    engine::Ref<engine::GameObject> _DefinitionTextObj;
    engine::Ref<engine::GameObject> _Loading;
    engine::Ref<engine::Text> _LoadingText;
    engine::Ref<engine::GameObject> _OpenedObj;

    // State.
    std::vector<std::string> words;
    int startIndex = 0;
    std::vector<CSVReader::DailyPhraseData> csvData;
    int phraseStartIndex = 0;

    void Search();
    void SearchPhrases();
    void Next();
    void Previous();
    void NextPhrase();
    void PreviousPhrase();
    void Swipe(engine::Vec2 delta);
    void CloseDefinition();
    void HidePick();
    void Close() override;
    // Looks `word` up and shows its meanings in the definition view.
    void LookUp(const std::string& word);
    engine::Routine LoadWord(std::string url);

    // The address of `word` on the dictionary service (the word percent-encoded).
    static std::string WordUrl(std::string_view word);
    // The definition view's text for the service's reply; nothing when the reply is no JSON.
    static std::optional<std::string> FormatReply(std::string_view replyText);
    // "1 / 1" for up to six entries, else the page of `start` out of the pages of `count`.
    static std::string PageText(int start, int count);
    // The words that start with `search` (ignoring case), newest first or A to Z.
    static std::vector<std::string> ListedWords(std::vector<std::string> found, std::string_view search,
                                                bool alphabetical);

    // The popup template of the word scene, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetupWords(bool withSearch);
    void SetupPhrases(bool withSearch);
    void Clear(bool justEnabled);
    void ClearPhrases();
    void StopLookup();
    void ShowReply(const std::string& text);
    void ShowPhrase(const CSVReader::DailyPhraseData& row);
    void ShowLookupFailed();
    bool Alphabetical() const;
    bool Unlocked() const;
    std::vector<CSVReader::DailyPhraseData> ListedPhrases(std::vector<CSVReader::DailyPhraseData> rows,
                                                          bool withSearch) const;

    std::optional<engine::services::HttpCall> webRequest_;
    engine::RoutineHandle lookup_;
    int phraseCount_ = 0;
};

// Forwards a horizontal drag over a list to the dictionary's page turning.
class DictionarySwipe : public engine::Component, public engine::IDragHandler {
public:
    engine::Ref<Dictionary> dictionary;
    void OnDrag(engine::PointerEventData& e) override;
};

}  // namespace Nilo
