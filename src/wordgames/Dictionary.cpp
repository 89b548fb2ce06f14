/*
 * Runs a popup with two paged lists, found words and reached phrases, and a definition view they
 * share. The current game picks the list on opening; from then on a search, a change of order or a
 * page turn moves the start index or the filter and rebuilds the rows from scratch. Update derives
 * the arrow buttons from the start index and the entry count, and Swipe relies on those buttons. A
 * tapped phrase is shown at once, while a tapped word starts a coroutine that waits for an HTTP
 * reply. One look-up exists at a time, so StopLookup runs before a new one starts, the word rows
 * are rebuilt or the view goes away.
 */
#include "wordgames/Dictionary.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/services/LocalDictionary.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;

namespace {

// Meanings holding these are not shown.
constexpr std::string_view kBlocked[] = {"vagina", "198964"};

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string SearchText(const Ref<InputField>& field) {
    return field ? field->text() : std::string();
}

void ClearRows(const Ref<RectTransform>& container) {
    if (!container) return;
    GameObject* rows = container->gameObject();
    // Goes from last to first, because removing a child shifts the ones after it; counting up
    // would skip rows.
    for (int i = rows->childCount() - 1; i >= 0; --i) DestroyImmediate(rows->GetChild(i));
}

// A row of the list: its text, and its tap when it has one.
GameObject* AddRow(const Prefab& make, const Ref<RectTransform>& container, const std::string& text) {
    if (!make || !container) return nullptr;
    GameObject* row = make(container->gameObject());
    if (!row) return nullptr;
    // Empty text leaves the prefab's own label in place, which the empty-list rows depend on.
    if (!text.empty())
        if (auto* label = row->GetComponentInChildren<Text>(true)) label->SetText(text);
    return row;
}

void MoveCheckmark(const Ref<RectTransform>& checkmark, bool on) {
    if (!checkmark) return;
    // Ends a slide still under way, so that two quick toggles do not pull the checkmark towards
    // both ends.
    Tween::KillAll(checkmark.get());
    DOAnchorPosX(*checkmark, on ? Dictionary::CheckmarkOn : Dictionary::CheckmarkOff,
                 Dictionary::CheckmarkSeconds);
}

Enums::MainGames CurrentGame() {
    auto registry = ReferenceHolder::Instance();
    return registry ? registry->_CurrentWordGame : Enums::MainGames::WordPuzzles;
}

// Whether the next page of a list of `count` from `start` is there to show.
bool HasNext(int start, int count) {
    // With 13 entries, starts 0 and 6 have a next page (6 < 7) and start 12 has none. With 12
    // entries, start 6 is already the last page (6 < 6 fails).
    return count > Dictionary::RowsPerPage - 1 && start < count - Dictionary::RowsPerPage;
}
bool HasPrevious(int start, int count) {
    return count > Dictionary::RowsPerPage - 1 && start > Dictionary::RowsPerPage - 1;
}

// Moves `start` a page on or back; false when there is no such page. Pages start at multiples of
// six, so past the last page nothing happens.
bool TurnPage(int& start, int count, bool forward) {
    const int turned =
        forward ? start + Dictionary::RowsPerPage : std::max(0, start - Dictionary::RowsPerPage);
    // Going back from the first page gives max(0, -6) = 0, equal to `start`, so nothing turns.
    // Going on from 6 gives 12, which is refused with 12 entries and accepted with 13.
    if (turned == start || turned >= count) return false;
    start = turned;
    return true;
}

// A list goes back to its first page without search when it is searched, shows fewer than three
// rows (such as an empty-list row), or the popup was just opened; true when it does.
bool ShouldReset(const Ref<InputField>& search, const Ref<RectTransform>& container, bool justEnabled,
                 int& start) {
    const bool fewRows = !container || container->gameObject()->childCount() < 3;
    if (SearchText(search).empty() && !fewRows && !justEnabled) return false;
    start = 0;
    // The field's listener calls back into the clearing code when the text becomes empty, so a
    // notifying setter would re-enter it from here.
    if (search) search->SetTextWithoutNotify("");
    return true;
}

}  // namespace

// ---- pure parts ----

std::string Dictionary::WordUrl(std::string_view word) {
    std::string host = services::ServiceDoors::settings().Get(HostSetting);
    if (host.empty()) host = std::string(services::LocalDictionary::Host);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // EntriesPath begins with a slash, which is why the host's trailing slashes are stripped
    // first.
    return host + std::string(EntriesPath) + ExtensionMethods::MyEscapeURL(word);
}

// Only text that does not parse gives nullopt. JSON of an unexpected shape, such as {} or [],
// still gives the word heading with an empty word after it.
std::optional<std::string> Dictionary::FormatReply(std::string_view replyText) {
    const auto parsed = Json::Parse(replyText);
    if (!parsed.ok()) return std::nullopt;
    const JsonValue& root = parsed.value;
    // Fields that are missing or of another kind read as empty.
    auto text = [](const JsonValue& node, std::string_view key) -> std::string {
        if (!node.is_object()) return {};
        auto it = node.find(key);
        return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The pointer leads into the parsed document, so it must not outlive `parsed`.
    auto list = [](const JsonValue& node, std::string_view key) -> const JsonValue* {
        if (!node.is_object()) return nullptr;
        auto it = node.find(key);
        return it != node.end() && it->is_array() ? &*it : nullptr;
    };
    // Stands in for a missing first entry, so the code below needs no special case. It is static
    // because `entry` is a reference and needs an object that stays alive.
    static const JsonValue none = JsonValue::object();
    const JsonValue& entry = root.is_array() && !root.empty() ? root[0] : none;
    std::string shown = Localized("dictionary_word") + ": " + text(entry, "word") + "\n";
    if (const JsonValue* meanings = list(entry, "meanings")) {
        for (const JsonValue& meaning : *meanings) {
            shown += Localized("dictionary_type") + "\n " + text(meaning, "partOfSpeech") + "\n" +
                     Localized("dictionary_definition") + ":";
            if (const JsonValue* definitions = list(meaning, "definitions")) {
                // Looks at the first two definitions of a meaning. A blocked one still uses up its
                // place: if the first of three is blocked, only the second is shown.
                const std::size_t shownCount = std::min<std::size_t>(definitions->size(), 2);
                for (std::size_t i = 0; i < shownCount; ++i) {
                    const std::string definition = text((*definitions)[i], "definition");
                    // The blocked strings are searched for in a lower-case copy, so entries in
                    // kBlocked must be lower case themselves. The text shown keeps its own
                    // capitals.
                    const std::string lower = Strings::ToLower(definition);
                    if (std::any_of(std::begin(kBlocked), std::end(kBlocked), [&](std::string_view blocked) {
                            return lower.find(blocked) != std::string::npos;
                        }))
                        continue;
                    shown += "\n- \"" + definition + "\"";
                }
            }
            shown += "\n";
        }
    }
    return shown;
}

// The division rounds up: 13 entries give (13 + 5) / 6 = 3 pages, and start 12 gives 12 / 6 + 1 =
// 3, so the text is "3 / 3". An empty list counts as one page.
std::string Dictionary::PageText(int start, int count) {
    const int pages = count < RowsPerPage + 1 ? 1 : (count + RowsPerPage - 1) / RowsPerPage;
    return std::to_string(start / RowsPerPage + 1) + " / " + std::to_string(pages);
}

// Works on its own copy, so the caller's list keeps its order. Newest first comes from reversing,
// so `found` must arrive oldest first. From car, dog, cat, the search "CA" keeps car and cat:
// newest first gives cat, car and alphabetical gives car, cat. Case is ignored by the filter but
// not by the sort.
std::vector<std::string> Dictionary::ListedWords(std::vector<std::string> found, std::string_view search,
                                                 bool alphabetical) {
    if (!search.empty()) {
        const std::string prefix = Strings::ToLower(search);
        std::erase_if(found,
                      [&](const std::string& word) { return !Strings::ToLower(word).starts_with(prefix); });
    }
    if (alphabetical)
        std::sort(found.begin(), found.end());
    else
        std::reverse(found.begin(), found.end());
    return found;
}

// ---- lifecycle ----

bool Dictionary::Alphabetical() const {
    // Without a profile this is false, which means newest first.
    return App::m_PlayerProfile &&
           App::m_PlayerProfile->_DictionaryOrder == Enums::DictionaryOrder::Alphabetical;
}

bool Dictionary::Unlocked() const {
    return App::m_PlayerProfile && App::m_PlayerProfile->_PhrasesOrder == Enums::PhrasesOrder::Unlocked;
}

void Dictionary::Awake() {
    if (_WordsOrder) {
        const bool on = Alphabetical();
        // Set without notifying, so that showing the saved order neither writes the profile nor
        // rebuilds the list.
        _WordsOrder->SetIsOnWithoutNotify(on);
        MoveCheckmark(_WordsOrderCheckmark, on);
        _WordsOrder->onValueChanged.AddListener(*this, [this](bool isOn) {
            // The profile must be written before SetupWords runs, since that reads the order back
            // through Alphabetical().
            if (App::m_PlayerProfile)
                App::m_PlayerProfile->_DictionaryOrder =
                    isOn ? Enums::DictionaryOrder::Alphabetical : Enums::DictionaryOrder::Recent;
            MoveCheckmark(_WordsOrderCheckmark, isOn);
            SetupWords(!SearchText(_Search).empty());
        });
    }
    if (_WordsOrderPhrase) {
        const bool on = Unlocked();
        _WordsOrderPhrase->SetIsOnWithoutNotify(on);
        MoveCheckmark(_WordsOrderCheckmarkPhrase, on);
        _WordsOrderPhrase->onValueChanged.AddListener(*this, [this](bool isOn) {
            if (App::m_PlayerProfile)
                App::m_PlayerProfile->_PhrasesOrder =
                    isOn ? Enums::PhrasesOrder::Unlocked : Enums::PhrasesOrder::Recent;
            MoveCheckmark(_WordsOrderCheckmarkPhrase, isOn);
            SetupPhrases(!SearchText(_SearchPhrase).empty());
        });
    }
    if (_Search)
        _Search->onValueChanged.AddListener(*this, [this](const std::string& text) {
            // Text that is not empty is left alone, so typing does not rebuild the list; Search()
            // applies the filter.
            if (text.empty()) Clear(false);
        });
    if (_SearchPhrase)
        _SearchPhrase->onValueChanged.AddListener(*this, [this](const std::string& text) {
            if (text.empty()) ClearPhrases();
        });
}

void Dictionary::OnEnable() {
    const Enums::MainGames game = CurrentGame();
    if (game == Enums::MainGames::DailyPhrase) {
        Analytics::LogEventWithParams("dictionary_opened", {{"type", "daily_phrase"}});
        Show(_Definition, false);
        Show(_WordList, false);
        Show(_PhraseList, true);
        ClearPhrases();
    } else {
        Analytics::LogEventWithParams(
            "dictionary_opened",
            {{"type", game == Enums::MainGames::WordSearch ? "word_search" : "word_puzzle"}});
        Show(_PhraseList, false);
        Show(_Definition, false);
        Show(_WordList, true);
        // Passing true forces a rebuild from the first page, so words found since the last opening
        // appear.
        Clear(true);
    }
    PopupAnimation::OnEnable();
}

void Dictionary::OnDestroy() {
    // LoadWord touches members after its wait, so it must not resume once this object is gone.
    StopLookup();
}

void Dictionary::Update() {
    // The word list is the fallback when the phrase list is not active. An empty list has count 0,
    // which hides both of its arrows.
    const bool phrases = _PhraseList && _PhraseList->activeSelf();
    const int count = phrases ? phraseCount_ : static_cast<int>(words.size());
    const int start = phrases ? phraseStartIndex : startIndex;
    Show(phrases ? _NextButtonPhrase : _NextButton, HasNext(start, count));
    Show(phrases ? _PreviousButtonPhrase : _PreviousButton, HasPrevious(start, count));
}

void Dictionary::Close() {
    StopLookup();
    // The fade's button is switched off before the base class closes the popup, so it takes no
    // more taps meanwhile.
    if (_Fade)
        if (auto* button = _Fade->GetComponent<Button>()) button->SetEnabled(false);
    PopupAnimation::Close();
}

void Dictionary::HidePick() {
    Show(_Pick, false);
}

// ---- word list ----

void Dictionary::StopLookup() {
    // The routine is stopped before its request is aborted; the other way round, the abort could
    // wake LoadWord and show the failure text.
    if (lookup_) StopRoutine(lookup_);
    lookup_ = {};
    if (webRequest_) {
        const services::HttpCall call = std::move(*webRequest_);
        // Emptied before the abort, so anything the abort sets off finds no request left to abort
        // again.
        webRequest_.reset();
        call.Abort();
    }
    // This panel also carries the failure message, so a failed look-up is cleared here too.
    Show(_Loading, false);
}

void Dictionary::SetupWords(bool withSearch) {
    StopLookup();
    ClearRows(_Container);
    const auto& found = Config::Dictionary::completedWords;
    // Two empty cases have their own rows: no word found yet, and, further down, no word matching
    // the search. Both leave `words` empty, so there is no page to turn to.
    if (found.empty()) {
        words.clear();
        AddRow(_NoWordsPanel, _Container, "");
        if (_Page) _Page->SetText("");
        return;
    }
    words = ListedWords(found, withSearch ? SearchText(_Search) : std::string(), Alphabetical());
    if (words.empty()) {
        AddRow(_NoWordsPanelSearch, _Container, "");
        if (_Page) _Page->SetText("");
        return;
    }
    // The list may have become shorter since the last build: start 12 with 8 words left falls back
    // to the first page.
    if (startIndex >= static_cast<int>(words.size())) startIndex = 0;
    for (int i = 0; i < RowsPerPage && startIndex + i < static_cast<int>(words.size()); ++i) {
        // The tap handler keeps its own copy, because `words` is replaced on the next rebuild.
        // Upper case is for display; the look-up uses the word as stored.
        const std::string word = words[startIndex + i];
        GameObject* row = AddRow(_WordPanel, _Container, Strings::ToUpper(word));
        if (auto* button = row ? row->GetComponentInChildren<Button>(true) : nullptr)
            button->onClick.AddListener(*this, [this, word] { LookUp(word); });
    }
    if (_Page) _Page->SetText(PageText(startIndex, static_cast<int>(words.size())));
}

void Dictionary::Clear(bool justEnabled) {
    if (ShouldReset(_Search, _Container, justEnabled, startIndex)) SetupWords(false);
}

void Dictionary::Search() {
    // Must precede the rebuild, which reads startIndex; otherwise the hits could open on a later
    // page.
    startIndex = 0;
    SetupWords(true);
}

void Dictionary::Next() {
    // `words` already holds the filtered list, so the turn is measured against the hits rather
    // than against the words found in total.
    if (TurnPage(startIndex, static_cast<int>(words.size()), true)) SetupWords(!SearchText(_Search).empty());
}

void Dictionary::Previous() {
    if (TurnPage(startIndex, static_cast<int>(words.size()), false)) SetupWords(!SearchText(_Search).empty());
}

void Dictionary::Swipe(Vec2 delta) {
    const bool phrases = _PhraseList && _PhraseList->activeSelf();
    const Ref<GameObject>& next = phrases ? _NextButtonPhrase : _NextButton;
    const Ref<GameObject>& previous = phrases ? _PreviousButtonPhrase : _PreviousButton;
    // A drag to the left goes on, one to the right goes back, and a delta from -3 to 3 does
    // nothing. The arrow's state dates from the last Update, so TurnPage checks the bounds again.
    if (delta.x < -3 && next && next->activeSelf()) {
        phrases ? NextPhrase() : Next();
    } else if (delta.x > 3 && previous && previous->activeSelf()) {
        phrases ? PreviousPhrase() : Previous();
    }
}

// ---- phrase list ----

std::vector<CSVReader::DailyPhraseData> Dictionary::ListedPhrases(
    std::vector<CSVReader::DailyPhraseData> rows, bool withSearch) const {
    if (withSearch) {
        // Phrases match anywhere in their text, unlike words, which must start with the search. An
        // empty search matches every row.
        const std::string needle = Strings::ToLower(SearchText(_SearchPhrase));
        std::erase_if(rows, [&](const CSVReader::DailyPhraseData& row) {
            return Strings::ToLower(row.Phrase).find(needle) == std::string::npos;
        });
    }
    // Unlocked order is the order the rows were read in; the other order is its reverse.
    if (!Unlocked()) std::reverse(rows.begin(), rows.end());
    return rows;
}

void Dictionary::SetupPhrases(bool withSearch) {
    ClearRows(_ContainerPhrase);
    auto reached = CSVReader::ReadCsvLines(_DailyPhraseTextAsset,
                                           GameLevelController::GetLevel(Enums::MainGames::DailyPhrase));
    // Must be read before `reached` is moved from. It tells "no phrase reached yet" from "no
    // phrase matches", which have different rows.
    const bool anyReached = !reached.empty();
    csvData = ListedPhrases(std::move(reached), withSearch);
    // Set before the early return, so that Update and the page turns see 0 for an empty list.
    phraseCount_ = static_cast<int>(csvData.size());
    if (csvData.empty()) {
        AddRow(anyReached ? _NoWordsPanelSearchPhrase : _NoWordsPanelPhrase, _ContainerPhrase, "");
        if (_PagePhrase) _PagePhrase->SetText("");
        return;
    }
    if (phraseStartIndex >= phraseCount_) phraseStartIndex = 0;
    for (int i = 0; i < RowsPerPage && phraseStartIndex + i < phraseCount_; ++i) {
        // Copied into the tap handler, since csvData is replaced on the next rebuild while
        // ShowPhrase needs the whole row.
        const CSVReader::DailyPhraseData row = csvData[phraseStartIndex + i];
        GameObject* panel = AddRow(_WordPanelPhrase, _ContainerPhrase, row.Phrase);
        if (auto* button = panel ? panel->GetComponentInChildren<Button>(true) : nullptr)
            button->onClick.AddListener(*this, [this, row] { ShowPhrase(row); });
    }
    if (_PagePhrase) _PagePhrase->SetText(PageText(phraseStartIndex, phraseCount_));
}

void Dictionary::ClearPhrases() {
    if (ShouldReset(_SearchPhrase, _ContainerPhrase, false, phraseStartIndex)) SetupPhrases(false);
}

void Dictionary::SearchPhrases() {
    phraseStartIndex = 0;
    SetupPhrases(true);
}

void Dictionary::NextPhrase() {
    if (TurnPage(phraseStartIndex, phraseCount_, true)) SetupPhrases(false);
}

void Dictionary::PreviousPhrase() {
    if (TurnPage(phraseStartIndex, phraseCount_, false)) SetupPhrases(false);
}

void Dictionary::ShowPhrase(const CSVReader::DailyPhraseData& row) {
    // Remembers which list to bring back when CloseDefinition runs.
    _OpenedObj = _PhraseList;
    Show(_PhraseList, false);
    Show(_WordList, false);
    Show(_Loading, false);
    Show(_Definition, true);
    Show(_DefinitionTextObj, true);
    if (_DefinitionText)
        _DefinitionText->SetText(Localized("daily_phrase_phrase") + ":\n" + row.Phrase + "\n\n" +
                                 Localized("dictionary_definition") + ":\n" + row.Definition);
}

// ---- look-up ----

void Dictionary::LookUp(const std::string& word) {
    // Must come first: it hides the loading panel, which LoadWord then shows, and it keeps an
    // earlier word's reply from overwriting this one.
    StopLookup();
    lookup_ = StartRoutine(LoadWord(WordUrl(word)));
}

// Takes `url` by value because the coroutine outlives the call: LookUp passes a temporary, and a
// reference to it would dangle after the first wait.
Routine Dictionary::LoadWord(std::string url) {
    _OpenedObj = _WordList;
    if (_DefinitionText) _DefinitionText->SetAlignment(TextAnchor::UpperLeft);
    Show(_WordList, false);
    Show(_PhraseList, false);
    Show(_Definition, true);
    Show(_Loading, true);
    if (_LoadingText) _LoadingText->SetText(Localized("generic_loading"));
    Show(_DefinitionTextObj, false);

    // Kept in a member so that StopLookup can abort the request while the coroutine waits.
    webRequest_ = services::ServiceDoors::http().Get(url, LookupSeconds);
    // Copied into the coroutine's own frame, so the wait does not hang on webRequest_, which
    // StopLookup may empty.
    const Task<HttpResponse> task = webRequest_->task;
    HttpResponse response;
    try {
        response = co_await task;
    } catch (const std::exception& error) {
        // A door that dropped the request without an answer.
        response = HttpResponse{0, "", HttpFailure::Network, error.what()};
    }
    // The request is over, so it is dropped here; a later StopLookup then has nothing to abort.
    webRequest_.reset();
    // Covers both an answer with a failing status, logged as "status 500" for example, and no
    // answer, logged with the error text.
    if (!response.ok()) {
        Log::Warning("Dictionary: the look-up of " + url + " failed (" +
                     (response.answered() ? "status " + std::to_string(response.status) : response.error) +
                     ")");
        ShowLookupFailed();
        co_return;
    }
    const auto shown = FormatReply(response.body);
    if (!shown) {
        Log::Warning("Dictionary: the answer for " + url + " is not JSON");
        ShowLookupFailed();
        co_return;
    }
    ShowReply(*shown);
}

void Dictionary::ShowLookupFailed() {
    // Reuses the loading panel for the message. The definition text stays hidden and the view
    // stays open until CloseDefinition.
    Show(_Loading, true);
    if (_LoadingText) _LoadingText->SetText(Localized("dictionary_failed_to_load"));
}

void Dictionary::ShowReply(const std::string& text) {
    Show(_Loading, false);
    Show(_DefinitionTextObj, true);
    if (_DefinitionText) _DefinitionText->SetText(text);
}

void Dictionary::CloseDefinition() {
    // Without this, a reply arriving later would still write into the closed view.
    StopLookup();
    Show(_Definition, false);
    // The list was hidden, not rebuilt, so it returns with the same rows and page.
    Show(_OpenedObj, true);
}

void DictionarySwipe::OnDrag(PointerEventData& e) {
    // Each drag event is judged by its own delta; nothing is summed between events.
    if (dictionary) dictionary->Swipe(e.delta);
}

}  // namespace Nilo
