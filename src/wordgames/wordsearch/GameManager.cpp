/*
 * Runs word-search play, from picking a board to paying for its completion. A start takes the
 * board in memory, else the saved one, else the level file, and hands it to the grid and the word
 * list. A selected word is judged against that board, and the last word found raises the stored
 * level, pays, saves and opens the popup. The stored level is both the count of finished levels
 * and the zero-based index of the next one. Awake must come before any start, because it prepares
 * the views and reads the save section that Save later writes back.
 */
#include "wordgames/wordsearch/GameManager.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Culture.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerLevels.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/PushTagEvents.h"
#include "services/RemoteConfigValues.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordGameController.h"
#include "wordgames/WordGameSaveKeys.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/SelectedLetters.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordgames/wordsearch/InfoCat.h"
#include "wordgames/wordsearch/WordList.h"
#include "wordgames/wordsearch/WordSearchFute.h"

namespace Vesko::WordSearch {

using namespace engine;
using Nilo::Enums::MainGames;
using Currency = Nilo::Enums::Currency;
using Sound = Nilo::Enums::SoundEffects;

namespace {

// Files handled between two extra frame waits in FeedDictionary, which also waits one frame after
// each file it parses.
constexpr int kDictionaryBatch = 10;

// Doubles as the index of the next board: with 4 stored, levelFiles[4] is read and the player sees
// level 5.
int Stored() {
    return Nilo::GameLevelController::GetLevel(MainGames::WordSearch);
}

int Clovers() {
    return Nilo::EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
}

void Play(Sound effect) {
    if (auto music = Nilo::MusicController::Instance()) music->PlaySoundEffect(effect);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// Board words may hold spaces while a selection is compared without them: "ICE CREAM" is matched
// as "ICECREAM".
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Keeps the shared list free of duplicates and in order of arrival. The search is linear, so the
// cost of an add grows with the list.
void AddToDictionary(const std::string& word) {
    auto& dictionary = Nilo::Config::Dictionary::completedWords;
    if (std::find(dictionary.begin(), dictionary.end(), word) == dictionary.end()) dictionary.push_back(word);
}

// The names may be fewer than the texts, so a missing name falls back to the level number: index 3
// gives "#4".
std::string FileName(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index]
                                                                : "#" + std::to_string(index + 1);
}

}  // namespace

// ---- creation and life ----

void GameManager::Awake() {
    SetInstance(this);
    if (auto registry = Vesko::SaveManager::Instance()) {
        registry->Register(*this);
        // Remembered so that OnDestroy deregisters only what was really registered.
        registered_ = true;
    }
    // The views are initialised here, once, before any start can call their Setup.
    if (characterGrid) characterGrid->Initialize();
    if (wordList) wordList->Initialize();
    LoadSection();
    StartRoutine(FeedDictionary());
}

void GameManager::OnEnable() {
    // The callbacks capture this, so the subscriptions are held in members and dropped in
    // OnDisable; enabling again makes new ones.
    currencyChanged_ =
        Nilo::EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool update) { HintButton(update); });
    hintUsed_ = HintUsed.Subscribe([this] { UpdateHintButtons(); });
}

void GameManager::OnDisable() {
    currencyChanged_.Reset();
    hintUsed_.Reset();
}

void GameManager::OnDestroy() {
    // Saves while this object is still registered, so that its section can still be asked for.
    // Deregistering first would take it out of reach.
    Nilo::App::SaveAllData(true, false);
    if (auto registry = Vesko::SaveManager::Instance(); registry && registered_) registry->Deregister(*this);
    registered_ = false;
    // The pulse's callback uses this object, so it must not outlive it.
    pulse_.Kill();
}

// Sets loaded_ only when the text was read or is blank. While it is false, Save returns null
// instead of a section, so progress that could not be read is not replaced by an empty one.
void GameManager::LoadSection() {
    SavedBoards.reset();
    if (!Vesko::SaveManager::Exists()) {
        Log::Error("Word search: there is no level-save registry; saved progress is not read");
        return;
    }
    const std::string& text = Nilo::PlayerLevels::_PlayerLevelsData;
    JSONNode root = Vesko::SaveManager::LoadSave(text);
    // A null root has two meanings: blank text is a new player and goes on, while text with
    // content that yields null is unreadable.
    if (root.is_null() && !Strings::Trim(text).empty()) {
        Log::Error("Word search: the level-save text is unreadable; the stored progress is kept as it is");
        return;
    }
    loaded_ = true;
    if (!root.is_object()) return;
    auto section = root.find(SaveId());
    // Only a section with a board is kept. The level number in it is not read here, since Stored()
    // gets it from the level controller.
    if (section != root.end() && section->is_object() && section->contains("board")) SavedBoards = *section;
}

int GameManager::LevelCount() const {
    // The smaller number wins, so files beyond MostLevels are never played.
    return std::min(static_cast<int>(levelFiles.size()), MostLevels);
}

int GameManager::ShippedLevelCount() {
    // The lambda runs on the first call only; later calls return the same count without touching
    // the files again.
    static const int count = [] {
        std::vector<std::string> names, texts;
        WordConnect::GameController::LoadLevelFiles(Assets::Path("wordgames/wordsearch"), names, texts);
        return std::min(static_cast<int>(texts.size()), MostLevels);
    }();
    return count;
}

int GameManager::MultiHintRevealNumber() {
    return Nilo::RemoteConfigValues.MultiHintRevealWordSearchNumber;
}

// Returns null, with the reason logged, for an index out of range, text that is not JSON, or a
// board that reports a problem. StartLevel answers null with the check-back popup.
std::shared_ptr<Board> GameManager::ReadLevelFile(int index) const {
    if (index < 0 || index >= LevelCount()) {
        Log::Error("Word search: there is no board for level " + std::to_string(index + 1));
        return nullptr;
    }
    auto parsed = Json::Parse(levelFiles[index]);
    auto board = std::make_shared<Board>();
    if (parsed.ok()) board->FromJson(parsed.value);
    // The parse error is tested first, so Problem() is asked only of a board that was filled from
    // parsed text.
    std::optional<std::string> problem =
        !parsed.ok() ? std::optional<std::string>("it is not JSON: " + parsed.error) : board->Problem();
    if (problem) {
        Log::Error("Word search: board file " + FileName(levelFileNames, index) + " is refused: " + *problem);
        return nullptr;
    }
    return board;
}

// ---- starting a board ----

bool GameManager::StartLevel() {
    // Read once before the start, so the board choice and the lesson test below use the same
    // level.
    const int stored = Stored();
    if (!StartLevel(stored)) return false;
    // Must come before CheckForTutorials, which reads the flag to decide what to show. It is set
    // for the first two levels and cleared when a board is completed.
    if (stored == 0 || stored == 1) isInFute = true;
    CheckForTutorials();
    return true;
}

bool GameManager::StartLevel(int levelIndex) {
    Nilo::UserFunctions::UserStartedGame();
    ActiveLevelIndex = levelIndex;
    ActiveGameMode = GameMode::Progress;
    // The board in memory comes first, then the saved one. levelIndex picks a file only when
    // neither is there.
    std::shared_ptr<Board> board = BoardsInProgress;
    if (!board && SavedBoards) {
        auto saved = std::make_shared<Board>();
        // This is a reference into SavedBoards, so the board must be filled from it before the
        // reset below destroys the node.
        const JSONNode& node = (*SavedBoards)["board"];
        saved->FromJson(node);
        SavedBoards.reset();
        startedCurrent_ = true;
        // A saved board with no rows is dropped without a log line; one with rows that fails its
        // check is logged. Either way the level's file is used instead.
        if (saved->rows <= 0) {
            saved.reset();
        } else if (auto problem = saved->Problem()) {
            Log::Error("Word search: the saved board does not hold together (" + *problem +
                       "); the level's own board is played");
            saved.reset();
        }
        board = saved;
    }
    Services::Analytics::Analytics::LogLevelStart(MainGames::WordSearch, Stored() + 1);
    Services::Analytics::Analytics::LogGameStart(MainGames::WordSearch, Stored() + 1);
    if (!board) {
        // Indexes run from 0 to LevelCount() - 1: with 50 boards, index 49 is the last and index
        // 50 brings the popup.
        if (levelIndex >= LevelCount()) {
            Log::Error("Word search: level " + std::to_string(levelIndex + 1) + " is past the last board (" +
                       std::to_string(LevelCount()) + ")");
            CheckBackLater();
            return false;
        }
        board = ReadLevelFile(levelIndex);
        if (!board) {
            CheckBackLater();
            return false;
        }
    }
    SetupGame(board);
    // From here Save writes this board, with the words found so far, instead of any earlier saved
    // section.
    BoardsInProgress = board;
    return true;
}

void GameManager::SetupGame(std::shared_ptr<Board> board) {
    // Shared ownership keeps the board alive for the views after BoardCompleted drops
    // BoardsInProgress.
    ActiveBoard = board;
    if (characterGrid) characterGrid->Setup(*board);
    if (wordList) wordList->Setup(*board);
    if (_CategoryText) _CategoryText->SetText(board->Category);
    // The layout is settled at once rather than later in the frame, so the marks and bars added
    // below meet final sizes.
    if (auto* rect = RectTransform::Of(gameObject())) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (characterGrid)
        for (auto& [cell, data] : board->highlightedLetters)
            if (!board->IsFound(data.Word)) {
                // Start and end are the same cell, so the mark covers one letter. Obj belongs to
                // the objects on screen and is therefore set anew at each setup; letters of found
                // words get no mark.
                Image* mark = characterGrid->HighlightWord(cell, cell, false, false, false);
                data.Obj = mark ? mark->gameObject() : nullptr;
            }
    // Replays the found words in the views only. AddFound is not called, so the list is not
    // extended while it is being walked.
    for (const std::string& word : board->foundWords) {
        if (characterGrid) characterGrid->SetWordFound(word);
        if (wordList) wordList->SetWordFound(word);
    }
    // Set after the views have been filled, so selections and hints are not accepted on a
    // half-built board.
    ActiveGameState = GameState::BoardActive;
    if (auto top = Nilo::WordTopBarContainer::Instance(); top && top->_LevelText) {
        const std::vector<std::string> args{Strings::FormatNumber(Stored() + 1, Culture::Invariant())};
        top->_LevelText->SetRichText(true);
        top->_LevelText->SetText(
            Nilo::LocalizationExtensions::GetLocalizedText("main_game_word_search_title") + "\n<size=80%>" +
            Nilo::LocalizationManager::Format(Nilo::LocalizationExtensions::GetLocalizedText("generic_level"),
                                              args) +
            "</size>");
    }
    if (_ExtraWords) _ExtraWords->SetNumExtraWordsFound(static_cast<int>(board->extraWords.size()));
    if (selectedLetters) selectedLetters->Clear();
    // The first board, with nothing stored yet, gets no quote.
    if (Stored() > 0 && _InfoCat) _InfoCat->SetEncourgingQuote();
}

void GameManager::CheckBackLater() {
    if (auto registry = Nilo::ReferenceHolder::Instance())
        registry->OpenGenericPopup("check_back_later_title", "check_back_later_word_search_desc",
                                   "generic_okay", "no_level_word_search", nullptr, false);
}

// ---- judging ----

std::pair<std::optional<std::string>, bool> GameManager::OnWordSelected(const std::string& selected) {
    // The pair holds the matched board word, or nothing, and whether the selection read backwards.
    if (!BoardActive()) return {std::nullopt, false};
    Board& board = *ActiveBoard;
    const std::string reversed = Reversed(selected);
    for (const std::string& word : board.words) {
        // Found words are passed over, so selecting the same word again matches nothing and pays
        // nothing twice.
        if (board.IsFound(word)) continue;
        const std::string plain = WithoutSpaces(word);
        if (selected != plain && reversed != plain) continue;
        // For the word "CAT", selecting "TAC" gives true and "CAT" gives false. A palindrome such
        // as "LEVEL" gives true from either end.
        const bool isReversed = reversed == plain;
        // On the first level, until WS_Index passes 2, only the first unfound word counts. This
        // must be tested before AddFound, because adding the word would move GetWord(0) on to the
        // next one.
        const bool accepted = Stored() != 0 || PlayerPrefs::GetInt("WS_Index", 0) > 2 ||
                              (characterGrid && word == characterGrid->GetWord(0));
        if (!accepted) return {std::nullopt, isReversed};
        board.AddFound(word);
        if (wordList) wordList->SetWordFound(word);
        if (_InfoCat) _InfoCat->SetComplement();
        // The sizes are a cheap first test; UnfoundWords() then confirms it, so the count alone
        // does not end the board. Completion runs before the return, so the caller may get its
        // word back when the board is no longer active.
        if (board.foundWords.size() >= board.words.size() && board.UnfoundWords().empty()) BoardCompleted();
        return {word, isReversed};
    }
    return {std::nullopt, false};
}

void GameManager::FoundExtraWord(const std::string& word) {
    if (!BoardActive()) return;
    Board& board = *ActiveBoard;
    // The word is appended as given; only the dictionary below tests for duplicates.
    board.extraWords.push_back(word);
    if (_ExtraWords) {
        _ExtraWords->SetNumExtraWordsFound(static_cast<int>(board.extraWords.size()));
        if (selectedLetters)
            if (auto* target = RectTransform::Of(_ExtraWords->gameObject()))
                selectedLetters->SetExtraWord(*target);
    }
    AddToDictionary(word);
    // Paid and saved with the board, so leaving while the word still flies loses nothing.
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, ExtraWordClovers, false);
    Nilo::App::SaveAllData(true, false);
}

// ---- completion ----

void GameManager::BoardCompleted() {
    // Taken first, as the bonus further down depends on it.
    const int extra = ActiveBoard ? static_cast<int>(ActiveBoard->extraWords.size()) : 0;
    // Must precede the save below, or the finished board would be written as still in progress and
    // resumed on the next start.
    BoardsInProgress.reset();
    // Nothing acts on the board any more before the popup.
    ActiveGameState = GameState::None;
    // All that follows uses the raised count: finishing the third board moves it from 2 to 3, and
    // 3 is logged and passed to the popup.
    Nilo::GameLevelController::Increment(MainGames::WordSearch);
    const int level = Stored();
    Services::Analytics::PushTagEvents::LogEvent("word_search_level", level);
    if (Nilo::HapticController::inst) Nilo::HapticController::inst->SoftImpact();
    isInFute = false;
    Services::Analytics::Analytics::LogLevelEnd(MainGames::WordSearch, level);
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, GoldNotesPerBoard, false);
    // Comes on top of what FoundExtraWord already paid per word. With 4 extra words and a
    // multiplier of 2, this adds 8 clovers.
    if (extra > 0)
        Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(
            Currency::CLOVER, extra * Nilo::RemoteConfigValues.ExtraWordCoinMultipler, false);
    Nilo::App::SaveAllData(true, false);
    // ShowPopup measures its delay from here, so time spent in the completion call counts towards
    // it.
    completedAt_ = Time::time();
    // The win counts now, even when the player leaves before the popup.
    Nilo::UserFunctions::UserCompletedGame(
        MainGames::WordSearch,
        [self = Ref<GameManager>(this), level] {
            // The callback may come after the screen is gone, so the reference is tested before
            // the routine starts.
            if (self) self->StartRoutine(self->ShowPopup(level));
        },
        Ref<Object>(this));
}

Routine GameManager::ShowPopup(int newLevel) {
    // Only the remainder is waited for: with a delay of 2 seconds and 0.5 already gone, 1.5 are
    // left. A longer completion call leaves no wait.
    const double waited = Time::time() - completedAt_;
    if (waited < PopupDelay) co_await WaitSeconds(PopupDelay - waited);
    auto registry = Nilo::ReferenceHolder::Instance();
    if (registry && registry->_LevelCompletePopup) {
        // Moved to the last sibling so that it is drawn over the rest of the screen.
        if (auto* popup = WordConnect::LevelCompletePopup::Open(
                WordConnect::LevelCompletePopup::ScreenOf(gameObject()), newLevel, MainGames::WordSearch))
            popup->gameObject()->SetAsLastSibling();
        co_return;
    }
    Log::Warning("Word search: there is no level-complete popup; the next board starts");
    // Stored() was already raised and the old board dropped, so this picks the next level.
    StartLevel();
}

// ---- hints ----

bool GameManager::PayIfAble(int price) {
    // A balance equal to the price is enough. On false nothing has been taken, so callers can
    // simply return.
    if (Clovers() < price) return false;
    Nilo::EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::CLOVER, price, true);
    return true;
}

void GameManager::HintFirstLetter(int cost) {
    if (!BoardActive() || !characterGrid) return;
    // For the hint methods a cost of 0 means that the configured price is charged here; any other
    // value skips payment.
    if (cost == 0) {
        const int price = Nilo::RemoteConfigValues.SingleHintSilverNoteCost;
        // The balance is tested before the letter is shown and charged after it, since showing can
        // fail. PayIfAble would take the clovers too early.
        if (Clovers() < price) return;
        // Paid only for a letter shown.
        if (!characterGrid->ShowWordHintFirstLetter()) return;
        Nilo::EconomyFunctionsLocal::DecrementPlayerCurrency(Currency::CLOVER, price, true);
        Services::Analytics::Analytics::FreeHintUsed("hint_single", false);
    } else if (!characterGrid->ShowWordHintFirstLetter()) {
        return;
    }
    Play(Sound::HintUsed);
    HintUsed.Raise();
}

void GameManager::HintTwoRandom(int cost) {
    if (!BoardActive() || !characterGrid) return;
    // Paid only when there is a letter left to show.
    bool hidden = false;
    // Looks for one unmarked letter in any unfound word. Once it is found the inner loop no longer
    // runs, so the answer stays true; words without a placement are skipped.
    for (const std::string& word : ActiveBoard->UnfoundWords())
        if (const auto* p = ActiveBoard->FindPlacement(word))
            for (int i = 0; i < p->Length() && !hidden; ++i)
                hidden = !ActiveBoard->IsHighlighted(p->CellAt(i));
    if (!hidden) return;
    if (cost == 0) {
        if (!PayIfAble(Nilo::RemoteConfigValues.MultiHintWordSearchSilverNoteCost)) return;
        Services::Analytics::Analytics::FreeHintUsed("hint_multi", false);
    }
    HintUsed.Raise();
    Play(Sound::HintUsed);
    characterGrid->ShowTwoRandomLetters();
}

void GameManager::HintHighlightWord(int cost) {
    if (!BoardActive() || !characterGrid) return;
    const auto unfound = ActiveBoard->UnfoundWords();
    if (unfound.empty()) return;
    if (cost == 0) {
        if (!PayIfAble(Nilo::RemoteConfigValues.BullseyeHintWordSearchSilverNoteCost)) return;
        Services::Analytics::Analytics::FreeHintUsed("hint_bullseye", false);
    }
    const std::string word = unfound[Random::Range(0, static_cast<int>(unfound.size()))];
    // Finding the last word completes the board inside OnWordSelected, so this copy keeps the same
    // board at hand for the test after it.
    const auto board = ActiveBoard;
    OnWordSelected(word);
    // The first-level rule can refuse the word, so the bar is drawn only when the board really
    // counts it as found.
    if (board->IsFound(word)) characterGrid->ShowWordHint(word);
    Play(Sound::HintUsed);
    HintUsed.Raise();
}

void GameManager::HintHighlightWord2() {
    // Each call passes 1 and so costs nothing. The limit of 12 ends the loop even when a refused
    // word stays unfound.
    for (int i = 0; i < 12 && BoardActive() && !ActiveBoard->UnfoundWords().empty(); ++i)
        HintHighlightWord(1);
}

void GameManager::ShowHintAd(Nilo::AdRewardButton& button) {
    if (!BoardActive() || !characterGrid) return;
    // Checked before the ad, so that nobody watches one when no first letter is left to reveal.
    if (!characterGrid->CanDoWordHintFirstLetter()) {
        if (auto registry = Nilo::ReferenceHolder::Instance())
            registry->OpenGenericPopup("word_search_all_highlighted_title",
                                       "word_search_all_highlighted_desc", "generic_okay",
                                       "wordsearch_all_first_letters_shown", nullptr, false);
        return;
    }
    button.HandleRewardAd("REWARDED_WORD_SEARCH_HINT", [self = Ref<GameManager>(this)](const auto&) {
        // The board can end or the screen close while the ad runs, so everything is tested again
        // before the reward is given.
        if (!self || !self->BoardActive() || !self->characterGrid) return;
        if (self->characterGrid->ShowWordHintFirstLetter()) HintUsed.Raise();
    });
    Play(Sound::HintUsed);
}

void GameManager::UpdateHintButtons() {
    const int p = Stored() + 1;
    // The holders are walked by address, so each missing one can be skipped. isInFute is passed
    // on, so this must be called again after that flag changes.
    for (auto* holder : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
        if (*holder) (*holder)->SetAvailableButton(p, false, isInFute);
}

void GameManager::HintButton(bool) {
    // Currency can change with no board in play; such changes are ignored.
    if (!BoardActive() || !_SingleHintHolder) return;
    _SingleHintHolder->SetAvailableButton(Stored() + 1, false, false);
}

// ---- lessons ----

void GameManager::CheckForTutorials() {
    // l counts finished levels and p is the level number shown. With isInFute on, level 1 hides
    // all these controls; level 2 brings back all but the dictionary and extra words.
    const int l = Stored(), p = l + 1;
    if (auto top = Nilo::WordTopBarContainer::Instance()) {
        auto* scene = FindObjectOfType<Nilo::WordGameController>(true);
        Show(top->_Dictionary, !isInFute && scene && scene->dictionaryTemplate);
        Show(top->_BackButton, !isInFute || l > 0);
        Show(top->_Settings, !isInFute || l > 0);
        Show(top->_Coins, !isInFute || l == 1);
    }
    if (_ExtraWords) Show(Ref<GameObject>(_ExtraWords->gameObject()), !isInFute);
    Show(_ButtonPanel, !isInFute || l > 0);
    UpdateHintButtons();
    if (isInFute && l == 0) {
        // fute_ guards against a second copy when the first level is started again. The return
        // keeps hint lessons off this level.
        if (_Fute && characterGrid && !fute_) fute_ = Instantiate(_Fute, characterGrid->gameObject());
        return;
    }
    // A lesson is given on an untouched board only; a resumed one with a found word or a marked
    // letter does not repeat it.
    if (!ActiveBoard || !ActiveBoard->foundWords.empty() || !ActiveBoard->highlightedLetters.empty()) return;
    const auto& values = Nilo::RemoteConfigValues;
    // If two hints are configured for the same level, the first match wins, in the order single,
    // bullseye, multi.
    if (p == values.LevelToRevealSingleHint)
        TutorialButton(Tutorial::Single);
    else if (p == values.LevelToRevealWordSearchBullseyeHint)
        TutorialButton(Tutorial::Bullseye);
    else if (p == values.LevelToRevealWordSearchMultiHint)
        TutorialButton(Tutorial::Multi);
}

void GameManager::TutorialButton(Tutorial type) {
    // A reference to the member itself, not a copy. Its address tells it from the other holders
    // below, and the tap callback can still use it after this method has returned.
    auto& holder = type == Tutorial::Single  ? _SingleHintHolder
                   : type == Tutorial::Multi ? _MultiHintHolder
                                             : _BullseyeHintHolder;
    if (!holder || !holder->_Currency) return;
    auto top = Nilo::WordTopBarContainer::Instance();
    if (top) Show(top->_Settings, false);
    Show(_Overlayer, true);
    const auto& values = Nilo::RemoteConfigValues;
    int price = 0;
    const char* name = "";
    switch (type) {
        case Tutorial::Single:
            if (_InfoCat) _InfoCat->SetText("word_search_tut_1_hint");
            price = values.SingleHintSilverNoteCost;
            name = "WordSearch.Single";
            break;
        case Tutorial::Multi:
            if (_InfoCat)
                _InfoCat->SetText("word_search_tut_3_hint",
                                  {std::to_string(values.MultiHintRevealWordSearchNumber)});
            price = values.MultiHintWordSearchSilverNoteCost;
            name = "WordSearch.Multi";
            break;
        case Tutorial::Bullseye:
            if (_InfoCat) _InfoCat->SetText("word_search_tut_2_hint");
            price = values.BullseyeHintWordSearchSilverNoteCost;
            name = "WordSearch.Bullseye";
            break;
    }
    // The top-up comes before the refresh, so the buttons are set with the new balance in place.
    Nilo::TopUpForHintLesson(name, price);
    UpdateHintButtons();
    // Must follow UpdateHintButtons, which would otherwise make the other two available again.
    for (auto* other : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
        if (other != &holder && *other) (*other)->DisableAll();
    // Only one pulse runs at a time; a lesson started again replaces the earlier one.
    pulse_.Kill();
    pulse_ = Nilo::PulseUntilTapped(*this, *holder->_Currency, [this, &holder] {
        if (auto bar = Nilo::WordTopBarContainer::Instance()) Show(bar->_Settings, true);
        Show(_Overlayer, false);
        // Read at the tap, not when the lesson began, so the other buttons get the level that
        // holds by then.
        const int p = Stored() + 1;
        for (auto* other : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
            if (other != &holder && *other) (*other)->SetAvailableButton(p, false, isInFute);
    });
}

// ---- the dictionary ----

Routine GameManager::FeedDictionary() {
    // Feeds in the words of finished levels. With 25 stored it takes the first 25 non-empty files
    // in batches of 10, 10 and 5, spread over frames so that parsing does not stall play.
    const int stored = Stored();
    int taken = 0;
    std::size_t next = 0;
    while (taken < stored && next < levelFiles.size()) {
        for (int batch = 0; batch < kDictionaryBatch && next < levelFiles.size() && taken < stored;
             ++batch, ++next) {
            if (levelFiles[next].empty()) {
                Log::Warning("Null level file in category: " + std::to_string(next));
                // An empty file uses up a place in the batch but is not counted as taken, so a
                // later file stands in for it.
                continue;
            }
            auto parsed = Json::Parse(levelFiles[next]);
            // Counted before the result is known, so a file that fails to parse still uses up one
            // finished level.
            ++taken;
            if (parsed.ok()) {
                Board board;
                board.FromJson(parsed.value);
                for (const std::string& word : board.words) AddToDictionary(word);
            }
            co_await NextFrame();
        }
        co_await NextFrame();
    }
}

// ---- other operations ----

void GameManager::StartNextLevel() {
    StartLevel(std::min(Stored() + 1, LevelCount() - 1));
}

bool GameManager::IsLastLevelInGameCompleted() const {
    return Stored() >= LevelCount();
}

bool GameManager::AllLevelsComplete() const {
    // True one level earlier than IsLastLevelInGameCompleted: with 50 boards this holds from 49
    // stored, the other from 50.
    return Stored() >= LevelCount() - 1;
}

bool GameManager::IsLevelCompleted(int index) const {
    return Stored() >= index;
}

void GameManager::SetBoardInProgress(std::shared_ptr<Board> board, int index) {
    // Nothing on screen changes yet; the next StartLevel uses this board ahead of any saved one or
    // file.
    BoardsInProgress = std::move(board);
    ActiveLevelIndex = index;
}

// ---- the section ----

std::string GameManager::SaveId() const {
    // LoadSection looks the section up under this same key, so changing it would leave existing
    // saved boards unfound.
    return Nilo::WordGameSaveKeys::WordSearch;
}

JSONNode GameManager::Save() {
    // Null stands for a section that was never read, as opposed to one that is read and has no
    // board.
    if (!loaded_) return nullptr;
    JSONNode section = JSONNode::object();
    // The live board wins. Before the first start the saved section is passed on as it was, so a
    // save made in between does not lose it.
    if (BoardsInProgress)
        section["board"] = BoardsInProgress->ToJson();
    else if (SavedBoards && SavedBoards->contains("board"))
        section["board"] = (*SavedBoards)["board"];
    section["last_completed_level_number"] = Stored();
    return section;
}

void GameManager::Reload(const JSONNode& section) {
    // The merged text is what counts now: its board (or the merged level's) replaces the one played.
    loaded_ = true;
    SavedBoards.reset();
    // StartLevel prefers the board in memory, so leaving it here would hide the merged one.
    BoardsInProgress.reset();
    if (section.is_object() && section.contains("board")) SavedBoards = section;
    // Restarts only when a board is being played; otherwise the merged section waits for the next
    // start.
    if (ActiveBoard && ActiveGameState == GameState::BoardActive) StartLevel();
}

}  // namespace Vesko::WordSearch
