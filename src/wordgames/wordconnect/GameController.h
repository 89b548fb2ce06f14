#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "player/ISaveable.h"
#include "wordgames/wordconnect/LevelData.h"
#include "wordgames/wordconnect/LevelSaveData.h"

namespace Nilo {
class AdRewardButton;
}

namespace WordConnect {

class ExtraWords;
class LetterWheel;
class SelectedLetters;
class WordBoardGrid;

// Runs word connect: starts levels from the ordered level files and keeps the progress of the
// unfinished ones in its section of the level-save text.
class GameController : public Nilo::SingletonComponent<GameController>, public Vesko::ISaveable {
public:
    static constexpr int SaveVersion = 2;
    // Raised after every hint reveal.
    static inline engine::Event<> HintUsed;

    engine::Color color = engine::Color::white();
    engine::Color normalLetterWheelColor = engine::Color::white();
    engine::Color selectedLetterWheelColor = engine::Color::white();
    engine::Ref<WordBoardGrid> wordBoardGrid;
    engine::Ref<LetterWheel> letterWheel;
    engine::Ref<SelectedLetters> selectedLetters;
    engine::Ref<ExtraWords> extraWords;
    // File i is level i + 1; the names go into the log when a file is refused.
    std::vector<std::string> levelFiles;
    std::vector<std::string> levelFileNames;

    // By level id, in the order the records came.
    std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>> levelSaveDatas;
    std::optional<ActiveLevel> CurrentActiveLevel;
    bool PlayerSelectingHint = false;
    int hintCost = -1;

    // Clovers paid for each extra word, when it is found.
    static constexpr int ExtraWordClovers = 5;
    // The seconds between a finished level and its popup.
    static constexpr float PopupDelay = 1;

    // Starts level file `index`; false (logged) when there is no such file or it is broken.
    bool StartLevel(int index);
    // The file after the level's; past the last one the player is told to check back later.
    bool PlayNextLevel(const ActiveLevel& level);
    // The levels there are to play: the level files, at most the game's last level.
    int LevelCount() const;
    // The same for the shipped list, read once (the hub asks before any word scene exists).
    static int ShippedLevelCount();
    // The wheel's events: the word being formed, and the word submitted.
    void OnSelectedLettersUpdated(const std::string& letters);
    void OnWordSelected(const std::string& word);
    // True once the level on screen is finished: no word or hint changes it any more.
    bool LevelFinished() const { return finished_; }
    bool IsLevelCompleted(LevelData& level) const;

    // The hint buttons' requests; only a cost of 0 proceeds (and pays the hint's price).
    void ShowHint(int cost);
    void ShowHintAd(Nilo::AdRewardButton& button);
    void ShowMultiHint(int cost);
    void TogglePlayerSelectingHint(int cost);
    void OnWordGridCellClicked(int row, int col);
    // Free reveals for testers and promotions; the hint buttons never call them.
    void ShowMultiHint2();                          // 75 hidden cells, as the multi hint
    void RevealRandomWord();                        // every letter of a random word with one to show
    void ShowAllFirstHintForGrid();                 // the first letter of every word that still hides it
    void ShowMultiHintForList(int n);               // n letters of random unfound words
    void OnWordGridCellClicked2(int row, int col);  // while picking: the covering word, shown only
    bool IsLastLevelInGameCompleted() const;
    bool IsLastLevel(const LevelData& level) const;
    // The letter a single hint would reveal in the word: -1 when none.
    int GetHintIndex(const WordData& word) const;
    std::shared_ptr<LevelData> GetLevel(int index) const;
    std::shared_ptr<LevelSaveData> FindRecord(const std::string& id) const;
    // The current level's found words that are not level words, in finding order.
    std::vector<std::string> GetExtraWords() const;

    // ---- the level-save section ----
    std::string SaveId() const override;
    // Null until the section has been read: what is stored is then kept as it is.
    Vesko::JSONNode Save() override;
    // Reads the section from the current level-save text; false when there was nothing to read.
    bool LoadSave();
    // The text changed under us (a merge): take up its section and restart the level on screen.
    void Reload(const Vesko::JSONNode& section) override;
    bool HasLoaded() const { return loaded_; }

    // The level files named in order by "levels.txt" in the folder.
    static void LoadLevelFiles(const std::filesystem::path& folder, std::vector<std::string>& names,
                               std::vector<std::string>& texts);
    // The word-connect game, as the word scene instantiates it.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StoreRecord(const std::string& id, std::shared_ptr<LevelSaveData> record);
    // Fills the record map from the section (null: none stored); false when it held no levels.
    bool ReadSection(const Vesko::JSONNode* section);
    engine::Routine AddWordsToDictionary();
    void FoundWord(const WordData& word);
    void FoundExtraWord(const std::string& word);
    // Level words whose every cell the letters just written revealed, besides `word`.
    std::vector<const WordData*> CrossingWordsCompleted(const WordData& word);
    bool AllRevealed(const WordData& word) const;
    // The cell is on the grid and its letter is not shown yet.
    bool IsHidden(int row, int col) const;
    void RevealInGrid(const WordData& word);
    void ShowOnBoard(const WordData& word);
    bool AllWordsFound() const;
    void CompleteLevel();
    engine::Routine ShowLevelComplete(int levelNumber);
    // Reveals one letter; false when nothing was left to reveal.
    bool RevealSingle();
    void RevealHidden(int count);
    void ShowLetterForHint(const WordData& word, int index, bool checkForComplete);
    void StartPlayerSelectingHint();
    void EndPlayerSelectingHint();
    bool CanHint() const { return CurrentActiveLevel && !finished_; }
    void CheckBackLater();

    static constexpr int kMostLevels = 3000;
    double completedAt_ = 0;

    engine::Subscription wordSelected_;
    engine::Subscription cellClicked_;
    engine::Subscription lettersUpdated_;
    bool loaded_ = false;
    bool finished_ = false;
    bool registered_ = false;
};

}  // namespace WordConnect
