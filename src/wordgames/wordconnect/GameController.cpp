/*
 * Runs a crossword that is played by dragging over a wheel of letters. StartLevel pairs a level
 * file with its saved record in CurrentActiveLevel. Words from the wheel arrive in OnWordSelected
 * and the hint buttons end in ShowLetterForHint; both paths update the record's grid and
 * foundWords before the board shows the change. When the last word is found, CompleteLevel stores
 * the level, pays, saves and leads on to the popup. Awake loads the records, and Save answers null
 * until ReadSection has run. BuildTemplate assembles the screen and connects its buttons to the
 * hint methods.
 */
#include "wordgames/wordconnect/GameController.h"

#include <algorithm>
#include <set>

#include "app/App.h"
#include "app/Config.h"
#include "app/Enums.h"
#include "app/ExtensionMethods.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerLevels.h"
#include "player/SaveManager.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/RemoteConfigValues.h"
#include "ui/DynamicAnchor.h"
#include "ui/TutorialTag.h"
#include "ui/UiBuild.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordGameSaveKeys.h"
#include "wordgames/WordManager.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/FuteHand.h"
#include "wordgames/wordconnect/LetterWheel.h"
#include "wordgames/wordconnect/SelectedLetters.h"
#include "wordgames/wordconnect/UIController.h"
#include "wordgames/wordconnect/UILine.h"
#include "wordgames/wordconnect/WordBoardGrid.h"

namespace WordConnect {

using namespace engine;
using Nilo::Enums::MainGames;
using Vesko::JSONNode;

namespace {

// How many level files AddWordsToDictionary parses before it gives the frame back. A larger batch
// fills the dictionary in fewer frames but makes each of them longer.
constexpr int kDictionaryBatch = 10;

void Play(Nilo::Enums::SoundEffects effect) {
    if (auto music = Nilo::MusicController::Instance()) music->PlaySoundEffect(effect);
}
using Sound = Nilo::Enums::SoundEffects;

// Names a level file for the log. An index without a name falls back to its level number, so index
// 2 gives "#3".
std::string FileName(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index]
                                                                : "#" + std::to_string(index + 1);
}

}  // namespace

void GameController::Awake() {
    SetInstance(this);
    if (auto registry = Vesko::SaveManager::Instance()) {
        registry->Register(*this);
        // Remembered so that OnDestroy deregisters only what was really registered, for the
        // registry may have been absent here.
        registered_ = true;
    }
    if (wordBoardGrid) {
        wordBoardGrid->Initialize();
        wordBoardGrid->OnWordBoardCellClicked.AddListener(
            *this, [this](int row, int col) { OnWordGridCellClicked(row, col); });
    }
    if (letterWheel) {
        letterWheel->Initialize();
        wordSelected_ =
            letterWheel->OnWordSelected.Subscribe([this](const std::string& word) { OnWordSelected(word); });
        lettersUpdated_ = letterWheel->OnSelectedLettersUpdated.Subscribe(
            [this](const std::string& letters) { OnSelectedLettersUpdated(letters); });
    }
    // The load comes before the dictionary routine because ReadSection can raise the stored level
    // from an older section, and the routine reads that level once, at its start.
    LoadSave();
    StartRoutine(AddWordsToDictionary());
}

// Saves while the controller is still registered; after Deregister the registry would no longer
// hold it as a source of progress.
void GameController::OnDestroy() {
    Nilo::App::SaveAllData(true, false);
    if (auto registry = Vesko::SaveManager::Instance(); registry && registered_) registry->Deregister(*this);
}

// Builds a new LevelData on each call, so two calls for the same index share nothing. The index
// counts from 0 and GameLevelNumber from 1. An index out of range yields a level made from empty
// text, not a null pointer.
std::shared_ptr<LevelData> GameController::GetLevel(int index) const {
    auto level = std::make_shared<LevelData>(
        index >= 0 && index < static_cast<int>(levelFiles.size()) ? levelFiles[index] : std::string());
    level->GameLevelNumber = index + 1;
    return level;
}

std::shared_ptr<LevelSaveData> GameController::FindRecord(const std::string& id) const {
    for (const auto& [key, record] : levelSaveDatas)
        if (key == id) return record;
    return nullptr;
}

// foundWords holds board words and extra words together, so the extra ones are those that the
// level's own word list does not know. Without an active level the result is empty.
std::vector<std::string> GameController::GetExtraWords() const {
    std::vector<std::string> extra;
    if (!CurrentActiveLevel) return extra;
    for (const std::string& word : CurrentActiveLevel->levelSaveData->foundWords)
        if (!CurrentActiveLevel->levelData->GetLevelWordData(word)) extra.push_back(word);
    return extra;
}

// Replaces the record in place when the id is known, which keeps ids unique. FindRecord returns
// the first match, so a second entry with the same id would never be seen.
void GameController::StoreRecord(const std::string& id, std::shared_ptr<LevelSaveData> record) {
    for (auto& [key, stored] : levelSaveDatas)
        if (key == id) {
            stored = std::move(record);
            return;
        }
    levelSaveDatas.emplace_back(id, std::move(record));
}

// Takes an index from 0 and changes nothing until the file has passed its checks, so a false
// result leaves the level in play as it was. After that it finds or creates the record, makes the
// pair active and hands it to the board and the wheel.
bool GameController::StartLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levelFiles.size())) {
        Log::Error("Word connect: there is no level file for level " + std::to_string(index + 1));
        return false;
    }
    auto level = GetLevel(index);
    if (auto problem = level->Problem()) {
        Log::Error("Word connect: level file " + FileName(levelFileNames, index) +
                   " is refused: " + *problem);
        return false;
    }
    auto record = FindRecord(level->Id());
    if (record) {
        // A record that does not fit the level file is dropped here, and the block below stores a
        // new one under the same id. Without this check the grid positions of the words could
        // point at cells the saved grid does not have.
        if (auto misfit = record->Misfit(*level)) {
            Log::Error("Word connect: the saved progress of level " + level->Id() + " does not fit it (" +
                       *misfit + "); the level starts afresh");
            record.reset();
        }
    }
    if (!record) {
        record = std::make_shared<LevelSaveData>(*level);
        StoreRecord(level->Id(), record);
    }
    // The record is shared with levelSaveDatas, so each later change to the active level is also
    // what Save writes.
    CurrentActiveLevel = ActiveLevel{level, record};
    // CompleteLevel sets this flag. If it stayed set, OnWordSelected would ignore each word of the
    // new level.
    finished_ = false;

    Services::Analytics::Analytics::LogLevelStart(MainGames::WordPuzzles, level->GameLevelNumber);
    Services::Analytics::Analytics::LogGameStart(MainGames::WordPuzzles, level->GameLevelNumber);
    if (wordBoardGrid) {
        wordBoardGrid->color = color;
        wordBoardGrid->Setup(*CurrentActiveLevel);
    }
    // The counter starts from the record, so a resumed level shows the extra words found earlier.
    if (extraWords) extraWords->SetNumExtraWordsFound(record->extraWords);
    if (letterWheel) letterWheel->Setup(*CurrentActiveLevel);
    if (selectedLetters) selectedLetters->Clear();
    record->levelSeen = true;
    PlayerSelectingHint = false;
    if (auto ui = UIController::Instance()) ui->OnNewLevelStarted();
    return true;
}

bool GameController::PlayNextLevel(const ActiveLevel& level) {
    if (level.levelData->GameLevelNumber >= LevelCount()) {
        CheckBackLater();
        return false;
    }
    // GameLevelNumber counts from 1 and StartLevel takes an index from 0, so the number of this
    // level is the index of the next: level 4 has index 3, and passing 4 starts level 5. It is
    // passed by value, so the caller may hand in CurrentActiveLevel itself, which StartLevel then
    // replaces.
    return StartLevel(level.levelData->GameLevelNumber);
}

// The limit applies even when more files were loaded. The tests for the last level go through
// here, so they agree on where the game ends.
int GameController::LevelCount() const {
    return std::min(static_cast<int>(levelFiles.size()), kMostLevels);
}

void GameController::CheckBackLater() {
    if (auto registry = Nilo::ReferenceHolder::Instance())
        registry->OpenGenericPopup("check_back_later_title", "check_back_later_word_puzzles_desc",
                                   "generic_okay", "no_level_word_puzzle", nullptr, false);
    if (auto hub = Nilo::UIController::Instance()) hub->LoadMapGameSelector();
}

// Gives the number of levels without needing a controller. The files are read on the first call
// only; later calls return the stored count, so files added while the program runs do not change
// it.
int GameController::ShippedLevelCount() {
    static const int count = [] {
        std::vector<std::string> names, texts;
        LoadLevelFiles(engine::Assets::Path("wordgames/wordconnect"), names, texts);
        return std::min(static_cast<int>(texts.size()), kMostLevels);
    }();
    return count;
}

bool GameController::IsLevelCompleted(LevelData& level) const {
    return level.GameLevelNumber <= Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    if (selectedLetters) selectedLetters->SetSelectedLetters(letters, normalLetterWheelColor);
}

// True when each cell of the word shows a letter, whichever way it got there: by the word itself,
// a crossing word or a hint. A position outside the grid or without a cell makes it false, so such
// a word never counts as revealed. Needs an active level.
bool GameController::AllRevealed(const WordData& word) const {
    const auto& grid = CurrentActiveLevel->levelSaveData->characterGrid;
    for (int i = 0; i < word.Length(); ++i) {
        const int r = word.RowOf(i), c = word.ColOf(i);
        if (r < 0 || r >= static_cast<int>(grid.size()) || c < 0 || c >= static_cast<int>(grid[r].size()))
            return false;
        const char16_t cell = grid[r][c];
        if (cell == LevelSaveData::NoCell || cell == LevelSaveData::Hidden) return false;
    }
    return true;
}

// Positions outside the grid answer false, so callers can pass cell coordinates without checking
// them first. An active level is still required.
bool GameController::IsHidden(int row, int col) const {
    const auto& grid = CurrentActiveLevel->levelSaveData->characterGrid;
    return row >= 0 && row < static_cast<int>(grid.size()) && col >= 0 &&
           col < static_cast<int>(grid[row].size()) && grid[row][col] == LevelSaveData::Hidden;
}

// Goes by foundWords and not by the grid. A word whose letters all came from other words or hints
// must therefore be entered there, which CrossingWordsCompleted and ShowLetterForHint do.
bool GameController::AllWordsFound() const {
    for (const WordData& word : CurrentActiveLevel->levelData->Words())
        if (!CurrentActiveLevel->levelSaveData->IsFound(word.Word)) return false;
    return true;
}

// Writes the letters into the saved grid only; drawing them is left to ShowOnBoard. The cast to
// unsigned char matters where char is signed: byte 0xE9 would otherwise widen to 0xFFE9 in the
// 16-bit cell instead of 0x00E9.
void GameController::RevealInGrid(const WordData& word) {
    auto& grid = CurrentActiveLevel->levelSaveData->characterGrid;
    for (int i = 0; i < word.Length(); ++i) {
        const int r = word.RowOf(i), c = word.ColOf(i);
        if (r >= 0 && r < static_cast<int>(grid.size()) && c >= 0 && c < static_cast<int>(grid[r].size()))
            grid[r][c] = static_cast<unsigned char>(word.Word[i]);
    }
}

// Walks along the word and looks up the word of the other direction through each of its cells. One
// that is now fully revealed but not yet found is entered in foundWords and returned, so the
// caller can show it. The grid must already hold the new letters, or nothing would count as
// completed. The pointers lead into the level's word list and last as long as the level.
std::vector<const WordData*> GameController::CrossingWordsCompleted(const WordData& word) {
    std::vector<const WordData*> completed;
    LevelData& level = *CurrentActiveLevel->levelData;
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    for (int i = 0; i < word.Length(); ++i) {
        const WordData* other = level.GetLevelWordData(!word.IsVerticalOnBoard, word.RowOf(i), word.ColOf(i));
        if (!other || record.IsFound(other->Word) || !AllRevealed(*other)) continue;
        record.foundWords.push_back(other->Word);
        completed.push_back(other);
    }
    return completed;
}

// Also adds the word to the dictionary that the whole app shares. The search before the insert
// keeps a word from being listed twice when it occurs in several levels.
void GameController::ShowOnBoard(const WordData& word) {
    if (wordBoardGrid) wordBoardGrid->ShowWord(word);
    auto& dictionary = Nilo::Config::Dictionary::completedWords;
    if (std::find(dictionary.begin(), dictionary.end(), word.Word) == dictionary.end())
        dictionary.push_back(word.Word);
}

// Sorts a submitted word into one of four cases, in this order: already found, on the board, an
// extra word, wrong. The order matters, since a repeated extra word would otherwise be counted and
// paid again. Input that comes after the level is finished is dropped.
void GameController::OnWordSelected(const std::string& word) {
    if (!CurrentActiveLevel || finished_) return;
    LevelData& level = *CurrentActiveLevel->levelData;
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    const WordData* found = level.GetLevelWordData(word);

    // A repeat of either kind ends here without touching the record. A board word shakes in its
    // place on the board, and a repeated extra word shakes the counter instead.
    if (record.IsFound(word) || (found && record.IsFound(found->Word))) {
        if (selectedLetters) selectedLetters->SetAlreadyFound();
        if (found && wordBoardGrid)
            wordBoardGrid->ShakeWord(*found);
        else if (extraWords)
            extraWords->Shake();
        Play(Sound::WordAlreadyFound);
        return;
    }
    if (found) {
        // The first level teaches two words in a fixed order: word 1, then word 0.
        const auto& words = level.Words();
        // Applies while the stored level is 0. Word 1 is required until all its cells are
        // revealed, then word 0, and once both are open any board word is accepted. Submitting
        // word 0 first is answered as wrong although it is on the board. The size test protects
        // the access to words[1].
        if (Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles) == 0 && words.size() >= 2) {
            const WordData* required = !AllRevealed(words[1])   ? &words[1]
                                       : !AllRevealed(words[0]) ? &words[0]
                                                                : nullptr;
            if (required && required != found) {
                if (selectedLetters) selectedLetters->SetWrong();
                Play(Sound::WordInvalid);
                return;
            }
        }
        // Stands before FoundWord because that call can finish the level, and CompleteLevel then
        // stores a level of at least 1, which would make this test fail.
        if (Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles) == 0 && letterWheel)
            letterWheel->CreateFute();
        if (selectedLetters) selectedLetters->SetCorrect();
        Play(Sound::WordCorrect);
        FoundWord(*found);
        return;
    }
    // A real word that is not on the board; a single letter or two never counts.
    if (word.size() >= 3 && Nilo::WordManager::Contains(word)) {
        FoundExtraWord(word);
        if (selectedLetters && extraWords)
            if (auto* target = RectTransform::Of(extraWords->gameObject()))
                selectedLetters->SetExtraWord(*target);
        Play(Sound::WordExtra);
        return;
    }
    if (selectedLetters) selectedLetters->SetWrong();
    Play(Sound::WordInvalid);
}

// The order is fixed: the word is recorded and its letters enter the grid before the crossing
// words are examined, since that check reads the grid. Completion is tested last, when the words
// completed by crossing are in foundWords too; otherwise a level whose final word fills itself in
// would not end.
void GameController::FoundWord(const WordData& word) {
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    record.foundWords.push_back(word.Word);
    RevealInGrid(word);
    for (const WordData* crossing : CrossingWordsCompleted(word)) ShowOnBoard(*crossing);
    ShowOnBoard(word);
    if (AllWordsFound()) {
        CompleteLevel();
        return;
    }
    if (Nilo::HapticController::inst) Nilo::HapticController::inst->SoftImpact();
}

void GameController::FoundExtraWord(const std::string& word) {
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    ++record.extraWords;
    // Sharing foundWords with the board words is what lets OnWordSelected recognise a repeat. It
    // cannot finish a level by mistake, because AllWordsFound only looks up the level's own words.
    record.foundWords.push_back(word);
    auto& dictionary = Nilo::Config::Dictionary::completedWords;
    if (std::find(dictionary.begin(), dictionary.end(), word) == dictionary.end()) dictionary.push_back(word);
    if (extraWords) extraWords->SetNumExtraWordsFound(record.extraWords);
    // Paid and saved with the record, so leaving while the word still flies loses nothing.
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Nilo::Enums::Currency::CLOVER, ExtraWordClovers,
                                                         false);
    Nilo::App::SaveAllData(true, false);
}

// Finds the next letter a hint should open, or -1 if the word is found or has none left. It skips
// the letters at the front already given by hints, then takes the first cell still hidden. With
// flags set for letters 0 and 1 and letter 2 shown by a crossing word, the answer is 3 if that
// cell is hidden. Words without stored flags are searched from letter 0.
int GameController::GetHintIndex(const WordData& word) const {
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    if (record.IsFound(word.Word)) return -1;
    const auto* flags = record.Hints(word.Word);
    int start = 0;
    if (flags) {
        while (start < static_cast<int>(flags->size()) && (*flags)[start]) ++start;
        if (start >= static_cast<int>(flags->size())) return -1;
    }
    for (int i = start; i < word.Length(); ++i)
        if (IsHidden(word.RowOf(i), word.ColOf(i))) return i;
    return -1;
}

// The common step of the hints that change the record: it marks the letter as given, writes it to
// the grid, settles which words that completes and only then updates the board. The index must lie
// within the word, as it is used on the word's text without a check. Callers that reveal several
// letters in a row can pass false to hold back the completion test until the last one.
void GameController::ShowLetterForHint(const WordData& word, int index, bool checkForComplete) {
    LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
    if (auto* flags = record.Hints(word.Word); flags && index < static_cast<int>(flags->size()))
        (*flags)[index] = true;
    auto& grid = record.characterGrid;
    const int r = word.RowOf(index), c = word.ColOf(index);
    if (r >= 0 && r < static_cast<int>(grid.size()) && c >= 0 && c < static_cast<int>(grid[r].size()))
        grid[r][c] = static_cast<unsigned char>(word.Word[index]);
    // CrossingWordsCompleted looks only at the words of the other direction, so the hinted word
    // needs its own test. The IsFound check keeps it from being entered twice.
    if (!record.IsFound(word.Word) && AllRevealed(word)) {
        record.foundWords.push_back(word.Word);
        ShowOnBoard(word);
    }
    for (const WordData* crossing : CrossingWordsCompleted(word)) ShowOnBoard(*crossing);
    if (wordBoardGrid) wordBoardGrid->ShowLetterForHint(word, index);
    if (checkForComplete && AllWordsFound()) CompleteLevel();
}

// Opens the letter that stands nearest to the start of its word, over all words. The comparison is
// strict, so on a tie the word listed first wins: with next letters at 2, 0 and 0, the second word
// gets its letter 0. Returns false when no word has a letter to give.
bool GameController::RevealSingle() {
    const WordData* best = nullptr;
    int bestIndex = -1;
    for (const WordData& word : CurrentActiveLevel->levelData->Words()) {
        const int index = GetHintIndex(word);
        if (index >= 0 && (bestIndex < 0 || index < bestIndex)) best = &word, bestIndex = index;
    }
    if (!best) return false;
    ShowLetterForHint(*best, bestIndex, true);
    return true;
}

// Only a cost of 0 leads to a hint; the real price comes from the remote configuration. The
// balance is tested before anything is taken, and too few clovers only play the error sound.
void GameController::ShowHint(int cost) {
    if (cost != 0 || !CanHint()) return;
    const int price = Nilo::RemoteConfigValues.SingleHintSilverNoteCost;
    if (Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER) < price) {
        Play(Sound::WordInvalid);
        return;
    }
    // Paid only for a letter shown: a board with nothing left to reveal costs nothing.
    bool left = false;
    for (const WordData& word : CurrentActiveLevel->levelData->Words())
        left = left || GetHintIndex(word) >= 0;
    if (!left) return;
    Nilo::EconomyFunctionsLocal::DecrementPlayerCurrency(Nilo::Enums::Currency::CLOVER, price, true);
    Services::Analytics::Analytics::FreeHintUsed("hint_single", false);
    RevealSingle();
    HintUsed.Raise();
    Play(Sound::HintUsed);
}

void GameController::ShowHintAd(Nilo::AdRewardButton& button) {
    if (!CanHint()) return;
    Play(Sound::HintUsed);
    button.HandleRewardAd("REWARDED_WORD_PUZZLE_HINT",
                          [self = engine::Ref<GameController>(this)](const auto&) {
                              // The reward may come much later than the tap. By then the
                              // controller may be gone or the level may no longer take hints, so
                              // both are tested again before a letter is opened.
                              if (!self || !self->CanHint()) return;
                              self->RevealSingle();
                              HintUsed.Raise();
                          });
}

void GameController::ShowMultiHint(int cost) {
    if (cost != 0 || !CanHint()) return;
    const int price = Nilo::RemoteConfigValues.MultiHintSilverNoteCost;
    if (Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER) < price) {
        Play(Sound::WordInvalid);
        return;
    }
    Nilo::EconomyFunctionsLocal::DecrementPlayerCurrency(Nilo::Enums::Currency::CLOVER, price, true);
    RevealHidden(Nilo::RemoteConfigValues.MultiHintRevealNumber);
    Play(Sound::HintUsed);
    Services::Analytics::Analytics::FreeHintUsed("hint_multi", false);
}

// Reveals up to `count` hidden cells at random; a cell that finishes the level ends it there.
void GameController::RevealHidden(int count) {
    Services::Analytics::Analytics::LogEvent("hint_multi");
    // The hidden cells are collected once and each pick is removed from the list, so no cell is
    // drawn twice. A count larger than the list simply opens all of it: with 3 hidden cells and a
    // count of 5, three are revealed.
    std::vector<std::pair<int, int>> hidden;
    const auto& grid = CurrentActiveLevel->levelSaveData->characterGrid;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c)
            if (grid[r][c] == LevelSaveData::Hidden) hidden.emplace_back(r, c);
    // A reveal can finish the level through CompleteLevel, which sets finished_. The test stops
    // the loop from opening further cells of a level that has already been paid.
    for (int k = 0; k < count && !hidden.empty() && !finished_; ++k) {
        const int pick = Random::Range(0, static_cast<int>(hidden.size()));
        // The pair is copied, not referenced, because the erase on the next line moves or destroys
        // the element it came from.
        const auto [r, c] = hidden[pick];
        hidden.erase(hidden.begin() + pick);
        int index = 0;
        if (const WordData* word = CurrentActiveLevel->levelData->GetLevelWordData(r, c, index))
            ShowLetterForHint(*word, index, true);
    }
    HintUsed.Raise();
}

void GameController::ShowMultiHint2() {
    if (!CanHint()) return;
    RevealHidden(75);
    Play(Sound::HintUsed);
}

// Picks one word among those that still have a letter to give and opens all its hidden cells, at
// no charge. The chosen word is a reference into the level's own list, so it does not depend on
// the temporary list of candidates.
void GameController::RevealRandomWord() {
    if (!CanHint()) return;
    std::vector<const WordData*> open;
    for (const WordData& word : CurrentActiveLevel->levelData->Words())
        if (GetHintIndex(word) >= 0) open.push_back(&word);
    if (open.empty()) return;
    const WordData& word = *open[Random::Range(0, static_cast<int>(open.size()))];
    // The positions are gathered before the first reveal, so the loop knows which letter is the
    // last and tests for completion only there. For hidden letters 0, 2 and 5, the flag is true
    // for 5 alone.
    std::vector<int> letters;
    for (int i = 0; i < word.Length(); ++i)
        if (IsHidden(word.RowOf(i), word.ColOf(i))) letters.push_back(i);
    for (std::size_t k = 0; k < letters.size(); ++k)
        ShowLetterForHint(word, letters[k], k + 1 == letters.size());
    HintUsed.Raise();
}

void GameController::ShowAllFirstHintForGrid() {
    if (!CanHint()) return;
    // An index of 0 means that the word is not found and its first letter is neither hinted nor
    // visible. The test runs anew for each word, so when two words share their first cell, the
    // reveal for one makes the other drop out. A reveal may also end the level, hence the check of
    // finished_.
    for (const WordData& word : CurrentActiveLevel->levelData->Words())
        if (!finished_ && GetHintIndex(word) == 0) ShowLetterForHint(word, 0, true);
    HintUsed.Raise();
}

void GameController::ShowMultiHintForList(int n) {
    // The list of candidates is rebuilt in each round, because one letter can complete several
    // words and so remove them from the choice. The loop ends early when no candidate is left or
    // hints are no longer allowed.
    for (int k = 0; k < n && CanHint(); ++k) {
        // The unfound words with a letter no hint has shown yet, and those letters.
        std::vector<std::pair<const WordData*, std::vector<int>>> open;
        LevelSaveData& record = *CurrentActiveLevel->levelSaveData;
        for (const WordData& word : CurrentActiveLevel->levelData->Words()) {
            if (record.IsFound(word.Word)) continue;
            const auto* flags = record.Hints(word.Word);
            std::vector<int> letters;
            for (int i = 0; i < word.Length(); ++i)
                if (!flags || i >= static_cast<int>(flags->size()) || !(*flags)[i]) letters.push_back(i);
            if (!letters.empty()) open.emplace_back(&word, std::move(letters));
        }
        if (open.empty()) return;
        const auto& [word, letters] = open[Random::Range(0, static_cast<int>(open.size()))];
        ShowLetterForHint(*word, letters[Random::Range(0, static_cast<int>(letters.size()))], true);
    }
}

void GameController::OnWordGridCellClicked2(int row, int col) {
    if (!PlayerSelectingHint || !CanHint() || !IsHidden(row, col)) return;
    int index = 0;
    // Only the board shows it: the record, the dictionary and the coin cells stay as they are.
    if (const WordData* word = CurrentActiveLevel->levelData->GetLevelWordData(row, col, index))
        if (wordBoardGrid) wordBoardGrid->ShowWord(*word, true, false);
}

bool GameController::IsLastLevelInGameCompleted() const {
    return Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles) >= LevelCount();
}

bool GameController::IsLastLevel(const LevelData& level) const {
    return level.GameLevelNumber >= LevelCount();
}

// Switches the mode in which the player picks the cell to open. A second press leaves the mode
// without any charge, since the clovers are taken only in OnWordGridCellClicked, after a valid
// cell has been tapped. The balance test here merely keeps the player from entering a mode he
// could not pay for.
void GameController::TogglePlayerSelectingHint(int cost) {
    if (!CanHint()) return;
    if (PlayerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    // Kept for OnWordGridCellClicked, which charges the player only if this is 0.
    hintCost = cost;
    if (cost != 0) return;
    if (Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER) <
        Nilo::RemoteConfigValues.BullseyeHintSilverNoteCost) {
        Play(Sound::WordInvalid);
        return;
    }
    StartPlayerSelectingHint();
}

void GameController::StartPlayerSelectingHint() {
    PlayerSelectingHint = true;
    if (wordBoardGrid)
        for (auto& cell : wordBoardGrid->activeCells)
            if (cell && cell->CurrentState != WordBoardCell::State::Found) cell->ShowHintSelector(true);
    if (auto ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// Does nothing when the mode is off, so CompleteLevel can call it without asking first.
void GameController::EndPlayerSelectingHint() {
    if (!PlayerSelectingHint) return;
    PlayerSelectingHint = false;
    if (wordBoardGrid)
        for (auto& cell : wordBoardGrid->activeCells)
            if (cell) cell->ShowHintSelector(false);
    if (auto ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// Handles a tap on the board, which counts only in selection mode and on a hidden cell. The word
// is looked up before the payment, so a cell that belongs to no word costs nothing.
void GameController::OnWordGridCellClicked(int row, int col) {
    if (!PlayerSelectingHint || !CanHint() || !IsHidden(row, col)) return;
    int index = 0;
    const WordData* word = CurrentActiveLevel->levelData->GetLevelWordData(row, col, index);
    if (!word) return;
    if (hintCost == 0) {
        const int price = Nilo::RemoteConfigValues.BullseyeHintSilverNoteCost;
        // The balance was tested when the mode began, but it can have changed since, so it is
        // tested again right before the payment.
        if (Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER) < price) {
            EndPlayerSelectingHint();
            return;
        }
        Nilo::EconomyFunctionsLocal::DecrementPlayerCurrency(Nilo::Enums::Currency::CLOVER, price, true);
        Services::Analytics::Analytics::FreeHintUsed("hint_bullseye", false);
    }
    // The mode ends before the reveal, since the new letter may finish the level; the selectors
    // are then already gone from the cells.
    EndPlayerSelectingHint();
    ShowLetterForHint(*word, index, true);
    HintUsed.Raise();
    Services::Analytics::Analytics::LogEvent("hint_bullseye");
    Play(Sound::HintUsed);
}

// Closes input first, then stores the level, pays, saves and finally asks for the popup. Rewards
// depend on the level being new: with level 4 stored, finishing level 5 pays and stores 5, while
// replaying level 3 pays nothing and leaves 4 in place.
void GameController::CompleteLevel() {
    EndPlayerSelectingHint();
    finished_ = true;
    if (letterWheel) letterWheel->SetInputEnabled(false);
    if (Nilo::HapticController::inst) Nilo::HapticController::inst->SoftImpact();
    LevelData& level = *CurrentActiveLevel->levelData;
    const int n = level.GameLevelNumber;
    // Has to be read before SetLevel, because the comparison below decides by the old value
    // whether this win is the first.
    const int before = Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
    const int extra = CurrentActiveLevel->levelSaveData->extraWords;
    Nilo::GameLevelController::SetLevel(MainGames::WordPuzzles, std::max(before, n));
    // A finished level keeps no record, so playing it again starts with an empty grid. The active
    // level still shares ownership of the record, so references held by the methods that led here
    // stay valid.
    std::erase_if(levelSaveDatas, [&](const auto& entry) { return entry.first == level.Id(); });
    const int gold =
        Nilo::Config::MainGameSettings::GetCoinsPerLetters(static_cast<int>(level.Letters().size()));
    if (n > before) {
        Services::Analytics::Analytics::LogLevelEnd(MainGames::WordPuzzles, n + 1);
        Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Nilo::Enums::Currency::GOLD_NOTES, gold, false);
        if (extra > 0)
            Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(
                Nilo::Enums::Currency::CLOVER, extra * Nilo::RemoteConfigValues.ExtraWordCoinMultipler,
                false);
    }
    // Comes after the level, the removed record and the rewards have all been settled, so one save
    // covers them together.
    Nilo::App::SaveAllData(true, false);
    // ShowLevelComplete measures its delay from here, so time spent waiting for the callback below
    // counts towards it.
    completedAt_ = Time::time();
    // The win counts now, even when the player leaves before the popup.
    Nilo::UserFunctions::UserCompletedGame(
        MainGames::WordPuzzles,
        [self = engine::Ref<GameController>(this), n] {
            if (self) self->StartRoutine(self->ShowLevelComplete(n));
        },
        engine::Ref<engine::Object>(this));
}

// Waits only for what is left of PopupDelay. If the delay were 2 seconds and the callback came
// after 0.5, it would wait another 1.5; a later callback would not wait at all. With a popup in
// the registry the routine opens it and ends, and otherwise it moves on by itself.
Routine GameController::ShowLevelComplete(int levelNumber) {
    const double waited = Time::time() - completedAt_;
    if (waited < PopupDelay) co_await WaitSeconds(PopupDelay - waited);
    auto registry = Nilo::ReferenceHolder::Instance();
    if (registry && registry->_LevelCompletePopup) {
        LevelCompletePopup::Open(LevelCompletePopup::ScreenOf(gameObject()), levelNumber,
                                 MainGames::WordPuzzles);
        co_return;
    }
    // Another level may have been started during the wait. Going on would then skip that level, so
    // the routine stops unless the finished level is still the active one.
    if (!CurrentActiveLevel || CurrentActiveLevel->levelData->GameLevelNumber != levelNumber) co_return;
    if (levelNumber >= LevelCount()) {
        CheckBackLater();
        co_return;
    }
    Log::Warning("Word connect: there is no level-complete popup; the next level starts");
    PlayNextLevel(*CurrentActiveLevel);
}

std::string GameController::SaveId() const {
    return Nilo::WordGameSaveKeys::WordConnect;
}

JSONNode GameController::Save() {
    // Before ReadSection has run, the list in memory says nothing about the stored progress. Null
    // goes back instead of a section with an empty list, which would look like a player without
    // progress.
    if (!loaded_) return nullptr;
    JSONNode levels = JSONNode::array();
    for (const auto& [id, record] : levelSaveDatas) levels.push_back({{"id", id}, {"data", record->Save()}});
    JSONNode section = JSONNode::object();
    section["version"] = SaveVersion;
    section["levels"] = std::move(levels);
    section["last_completed_level_number"] = Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
    return section;
}

// Reads the stored progress, but only if the text can be understood. On each early return loaded_
// stays false, which makes Save answer null. A text that is blank or has no section for this game
// still goes on to ReadSection, so a new player can save.
bool GameController::LoadSave() {
    levelSaveDatas.clear();
    loaded_ = false;
    if (!Vesko::SaveManager::Exists()) {
        Log::Error("Word connect: there is no level-save registry; saved progress is not read");
        return false;
    }
    const std::string& text = Nilo::PlayerLevels::_PlayerLevelsData;
    JSONNode root = Vesko::SaveManager::LoadSave(text);
    // A null root can mean two things: blank text, which is a fresh start, or text that could not
    // be parsed. Only the second is an error, so the raw text decides between them.
    if (root.is_null() && !Strings::Trim(text).empty()) {
        Log::Error("Word connect: the level-save text is unreadable; the stored progress is kept as it is");
        return false;
    }
    if (!root.is_null() && !root.is_object()) {
        Log::Error(
            "Word connect: the level-save text is not a JSON object; the stored progress is kept as it is");
        return false;
    }
    const JSONNode* section = nullptr;
    if (root.is_object())
        if (auto it = root.find(SaveId()); it != root.end()) section = &*it;
    return ReadSection(section);
}

// Fills the records from one section; a null pointer stands for no section. A false result means
// that no levels were read, not that saving is blocked, since loaded_ is already true by then.
bool GameController::ReadSection(const JSONNode* section) {
    levelSaveDatas.clear();
    // From here on what we write is at least what was stored.
    loaded_ = true;
    // An empty object stands in for a missing section or entry, so the lookups below need no null
    // checks. It is static because references to it are kept.
    static const JSONNode none = JSONNode::object();
    const JSONNode& data = section && section->is_object() ? *section : none;
    const int version = Json::GetInt(data, "version");
    if (Nilo::ExtensionMethods::IsJSONEmpty(data, "levels")) {
        Log::Info("json[levels] was empty");
        return false;
    }
    const JSONNode& levels = data["levels"];
    if (!levels.is_array()) {
        Log::Error("Word connect: the saved levels are not a list; no progress is read");
        return false;
    }
    std::set<std::string> completed;
    for (const JSONNode& entry : levels) {
        if (!entry.is_object()) continue;
        const std::string id = Json::GetString(entry, "id");
        auto found = entry.find("data");
        const JSONNode& saved = found != entry.end() ? *found : none;
        auto record = std::make_shared<LevelSaveData>(saved);
        // In a section of another version, finished levels still have records marked as completed.
        // Their ids are collected for the migration below, and records without any change are not
        // kept. Current sections hold no finished levels, since CompleteLevel removes them.
        if (version != SaveVersion) {
            if (saved.is_object() && Json::GetBool(saved, "completed")) completed.insert(id);
            if (!record->HasChanged()) continue;
        }
        StoreRecord(id, std::move(record));
    }
    if (version != SaveVersion && !completed.empty()) {
        int migrated = 0;
        // The highest position among the completed levels becomes the reached level. If the files
        // at positions 1, 2 and 4 were completed, the result is 4, even though level 3 was not.
        // Ids that match no level file are ignored.
        for (int i = 0; i < static_cast<int>(levelFiles.size()); ++i)
            if (completed.contains(GetLevel(i)->Id())) migrated = i + 1;
        // An older section never lowers the level the player has reached since.
        const int stored = Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
        Nilo::GameLevelController::SetLevel(MainGames::WordPuzzles, std::max(stored, migrated));
    }
    return true;
}

// The active level still shares its old record after the list is replaced, and progress made on it
// would no longer be saved. Starting the level again ties it to the record just read; the minus 1
// turns the level number into an index.
void GameController::Reload(const JSONNode& section) {
    ReadSection(section.is_null() ? nullptr : &section);
    if (CurrentActiveLevel && CurrentActiveLevel->levelData)
        StartLevel(CurrentActiveLevel->levelData->GameLevelNumber - 1);
}

// Adds the words of all levels up to the stored one to the shared dictionary, spread over several
// frames. With 25 levels stored and no empty files, it handles 10, 10 and 5 files in three frames.
Routine GameController::AddWordsToDictionary() {
    const int stored = Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
    auto& dictionary = Nilo::Config::Dictionary::completedWords;
    int handled = 0;
    std::size_t next = 0;
    while (handled < stored && next < levelFiles.size()) {
        for (int batch = 0; batch < kDictionaryBatch && next < levelFiles.size() && handled < stored;
             ++next) {
            // Empty texts stand for files that could not be read. They use up neither the batch
            // nor the count of handled levels, but the loop still moves past them.
            if (levelFiles[next].empty()) continue;
            ++batch;
            LevelData level(levelFiles[next]);
            for (const WordData& word : level.Words())
                if (std::find(dictionary.begin(), dictionary.end(), word.Word) == dictionary.end())
                    dictionary.push_back(word.Word);
            ++handled;
        }
        co_await NextFrame();
    }
}

// Fills two lists that belong together: names[i] is the file whose text is texts[i]. The order of
// lines in levels.txt sets the level numbers. Both lists are emptied first, so without a level
// list they stay empty.
void GameController::LoadLevelFiles(const std::filesystem::path& folder, std::vector<std::string>& names,
                                    std::vector<std::string>& texts) {
    names.clear();
    texts.clear();
    auto list = Files::ReadAll(folder / "levels.txt");
    if (!list) {
        Log::Error("Word games: no level list at " + (folder / "levels.txt").string());
        return;
    }
    for (const std::string& line : Strings::Split(*list, "\n")) {
        const std::string name(Strings::Trim(line));
        if (name.empty()) continue;
        // Only plain names inside the folder: the list never reaches elsewhere.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.starts_with(".")) {
            Log::Error("Word games: level list entry '" + name + "' is not a file name; skipped");
            continue;
        }
        auto text = Files::ReadAll(folder / name);
        if (!text) Log::Error("Word games: level file " + name + " is missing");
        names.push_back(name);
        // A missing file keeps its place with an empty text, so the levels after it keep their
        // numbers: if the second of three files is missing, the third is still level 3. Entries
        // refused above take no place at all.
        texts.push_back(text.value_or(std::string()));
    }
}

}  // namespace WordConnect

namespace WordConnect {

// Builds the whole screen in code and returns its root. Later siblings draw over earlier ones, so
// the order of the calls is part of the layout.
GameObject* GameController::BuildTemplate(GameObject* parent) {
    using namespace Nilo::UiBuild;
    GameObject* root = Fill(parent, "WordConnect")->gameObject();
    // Landscape: the crossword on the left, the letter wheel and the hints on the right.
    RectTransform* boardArea = Nilo::UiBuild::Rect(root, "Board", {-420, 0}, {1040, 860});
    auto* board = boardArea->gameObject()->AddComponent<WordBoardGrid>();
    GameObject* hints = Nilo::UiBuild::Rect(root, "Hints", {860, 0}, {180, 640})->gameObject();
    auto* single = Nilo::HintButtonHolder::Build(hints, "SingleHint", MainGames::WordPuzzles,
                                                 Nilo::Enums::Hint::Single, {0, 220}, false, true);
    auto* multi = Nilo::HintButtonHolder::Build(hints, "MultiHint", MainGames::WordPuzzles,
                                                Nilo::Enums::Hint::Multi, {0, 0}, true, false);
    auto* bullseye = Nilo::HintButtonHolder::Build(hints, "BullseyeHint", MainGames::WordPuzzles,
                                                   Nilo::Enums::Hint::Bullseye, {0, -220}, true, false);
    auto* adButton = single->_Ad->gameObject()->AddComponent<Nilo::AdRewardButton>();

    // The wheel: a disc that takes the drag, its letters, the line over them, the shuffle button.
    constexpr Vec2 kWheelAt{470, -150};
    Picture(root, "WheelDisc", "wordgames/wheel", kWheelAt, {560, 560})->SetRaycastTarget(false);
    GameObject* wheelObject = Nilo::UiBuild::Rect(root, "Wheel", kWheelAt, {300, 300})->gameObject();
    auto* wheel = wheelObject->AddComponent<LetterWheel>();
    // The tutorial's hand paths are drawn for a wheel of radius 210 centred at (74, -63).
    {
        // Scales the path's radius of 210 to 150, half the width of the wheel's rectangle; k is
        // about 0.714. The drawn centre (74, -63) lands at about (52.9, -45) after scaling, and
        // the offset of (-52.9, 45) moves it back to the middle of the wheel.
        constexpr float k = 150.0f / 210.0f;
        auto* futes = Nilo::UiBuild::Rect(wheelObject, "Fute", {-74 * k, 63 * k}, {560, 560});
        futes->gameObject()->transform.localScale = {k, k, 1};
        wheel->container = futes->gameObject();
        // One builder per tutorial step, run later by the wheel. The first starts at (74, 147),
        // which is 210 straight above the drawn centre and so falls on the top letter. It also
        // adds a caption, while the second has only the hand.
        wheel->futeTemplates = {
            [](GameObject* parent) {
                GameObject* step = Nilo::UiBuild::Fill(parent, "FuteStep1")->gameObject();
                FuteHand::Build(step, 0, {74, 147});
                GameObject* box =
                    Nilo::UiBuild::Picture(step, "FuteBox", "wordgames/word_label", {74, 560}, {760, 120})
                        ->gameObject();
                Text* text = Nilo::UiBuild::Label(box, "Text", "", 52, {0, 0}, {720, 110});
                text->SetColor(Color::FromBytes(74, 53, 72));
                Nilo::UiBuild::ShrinkToFitLines(text, 28);
                Nilo::UiBuild::Localize(text, "word_puzzle_fute1");
                return step;
            },
            [](GameObject* parent) {
                GameObject* step = Nilo::UiBuild::Fill(parent, "FuteStep2")->gameObject();
                FuteHand::Build(step, 1, {-108, -168});
                return step;
            }};
    }
    // The whole disc takes the drag, not only the circle the letters stand on.
    Nilo::UiBuild::Rect(wheelObject, "TouchArea", {}, {560, 560})
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(Color::clear());
    auto* line =
        Nilo::UiBuild::Rect(wheelObject, "Line", {}, {560, 560})->gameObject()->AddComponent<UILine>();
    // The line lies over the touch area and has the same size, so it must let the drag pass
    // through to it.
    line->SetRaycastTarget(false);
    wheel->uiLine = line;
    wheel->scaleInfos = {{3, 1.0f, 300, 70},
                         {4, 0.95f, 320, 66},
                         {5, 0.9f, 340, 62},
                         {6, 0.82f, 350, 56},
                         {7, 0.75f, 360, 50}};
    // The left-hand position mirrors the button about the wheel's centre: 740 lies 270 to the
    // right of 470, and 2 * 470 - 740 gives 200, which is 270 to the left.
    Button* shuffle = PushButton(root, "Shuffle", "wordgames/button_shuffle", {740, -400}, {120, 120});
    // A left-handed player finds it on the other side of the wheel.
    shuffle->gameObject()->AddComponent<Nilo::DynamicAnchor>()->leftHandAnchorPositionX =
        2 * kWheelAt.x - 740;
    shuffle->onClick.AddListener(*wheel, [wheel = engine::Ref<LetterWheel>(wheel)] {
        if (wheel) wheel->Scramble();
    });
    auto* label = SelectedLetters::Build(root, {470, 220});
    auto* counter = ExtraWords::Build(root, {470, 330});

    // While the player picks a tile for the bullseye hint, the wheel side rests under a veil.
    Image* veil = Nilo::UiBuild::Rect(root, "HintSelectOverlay", {470, -40}, {980, 900})
                      ->gameObject()
                      ->AddComponent<Image>();
    veil->SetColor(Color::FromBytes(46, 32, 64, 90));
    veil->gameObject()->SetActive(false);
    // The hint column and the tag that points at it draw over the wheel's disc, under the veil.
    hints->SetSiblingIndex(veil->gameObject()->GetSiblingIndex());

    auto* ui = root->AddComponent<UIController>();
    auto* tag = root->AddComponent<TutorialTag>();
    tag->_TutorialTag = [](GameObject* parent) {
        Image* bubble = Nilo::UiBuild::Picture(parent, "TutorialTag", "wordgames/word_label", {}, {420, 130});
        bubble->SetRaycastTarget(false);
        Text* text = Nilo::UiBuild::Label(bubble->gameObject(), "Text", "", 38, {0, 0}, {390, 120});
        text->SetColor(Color::FromBytes(74, 53, 72));
        // Longer hints of other languages shrink to stay on the label.
        Nilo::UiBuild::ShrinkToFitLines(text, 22);
        return bubble->gameObject();
    };
    ui->tutTag = tag;
    ui->_SingleHintHolder = single;
    ui->_MultiHintHolder = multi;
    ui->_BullseyeHintHolder = bullseye;
    ui->_ExtraWords = counter->gameObject();
    ui->_ShuffleBtn = shuffle->gameObject();
    ui->hintSelectIcon = bullseye->_Currency->gameObject()->GetComponent<Image>();
    ui->hintSelectIconActiveColor = Color::FromBytes(255, 210, 77);
    ui->hintSelectOverlay = veil->gameObject();

    auto* controller = root->AddComponent<GameController>();
    // Awake uses the board, the wheel and the level files, so these fields must be filled before
    // it runs.
    controller->wordBoardGrid = board;
    controller->letterWheel = wheel;
    controller->selectedLetters = label;
    controller->extraWords = counter;
    controller->color = Color::FromBytes(255, 146, 76);
    controller->normalLetterWheelColor = Color::FromBytes(92, 64, 51);
    controller->selectedLetterWheelColor = Color::white();
    LoadLevelFiles(Assets::Path("wordgames/wordconnect"), controller->levelFileNames, controller->levelFiles);
    const Ref<GameController> game(controller);
    // The 0 selects the path that is paid in clovers; ShowHint and ShowMultiHint ignore any other
    // value.
    single->_Currency->onClick.AddListener(*controller, [game] { game->ShowHint(0); });
    single->_Ad->onClick.AddListener(*controller, [game, ad = Ref<Nilo::AdRewardButton>(adButton)] {
        if (ad) game->ShowHintAd(*ad);
    });
    multi->_Currency->onClick.AddListener(*controller, [game] { game->ShowMultiHint(0); });
    bullseye->_Currency->onClick.AddListener(*controller, [game] { game->TogglePlayerSelectingHint(0); });
    return root;
}

}  // namespace WordConnect
