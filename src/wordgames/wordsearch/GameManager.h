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
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"
#include "player/ISaveable.h"
#include "wordgames/wordsearch/Board.h"

namespace engine {
class Text;
}

namespace Nilo {
class AdRewardButton;
class HintButtonHolder;
}  // namespace Nilo

namespace WordConnect {
class ExtraWords;
class SelectedLetters;
}  // namespace WordConnect

namespace Vesko::WordSearch {

class CharacterGrid;
class InfoCat;
class WordList;

// Runs word search in the word scene: plays the pre-built boards in order, resumes the unfinished
// one, judges selections, sells the hints, runs the hint lessons and keeps the "wordsearch"
// section of the level-save text.
class GameManager : public Nilo::SingletonComponent<GameManager>, public Vesko::ISaveable {
public:
    enum class GameMode { Progress = 0 };
    enum class GameState { None = 0, GeneratingBoard = 1, BoardActive = 2 };
    enum class Tutorial { Single = 0, Multi = 1, Bullseye = 2 };

    // Raised after every hint use.
    static inline engine::Event<> HintUsed;
    // The seconds between a completed board and its popup.
    static constexpr float PopupDelay = 1;
    // Clovers paid for each bonus word when it is found.
    static constexpr int ExtraWordClovers = 5;
    static constexpr int GoldNotesPerBoard = 10;
    // The level store's ceiling for word search.
    static constexpr int MostLevels = 2996;

    // ---- settings ----
    std::vector<std::string> levelFiles;
    std::vector<std::string> levelFileNames;
    engine::Ref<CharacterGrid> characterGrid;
    engine::Ref<WordList> wordList;
    engine::Ref<engine::Text> _CategoryText;
    engine::Ref<Nilo::HintButtonHolder> _SingleHintHolder;
    engine::Ref<Nilo::HintButtonHolder> _MultiHintHolder;
    engine::Ref<Nilo::HintButtonHolder> _BullseyeHintHolder;
    engine::Prefab _Fute;
    engine::Ref<engine::GameObject> _ButtonPanel;
    engine::Ref<WordConnect::ExtraWords> _ExtraWords;
    engine::Ref<WordConnect::SelectedLetters> selectedLetters;
    engine::Ref<InfoCat> _InfoCat;
    engine::Ref<engine::GameObject> _Overlayer;

    // ---- state ----
    int ActiveLevelIndex = 0;
    GameMode ActiveGameMode = GameMode::Progress;
    GameState ActiveGameState = GameState::None;
    std::shared_ptr<Board> ActiveBoard;
    std::shared_ptr<Board> BoardsInProgress;
    std::optional<JSONNode> SavedBoards;
    bool isInFute = false;

    // Starts the stored level with its lessons; false (logged) when there is no board to play.
    bool StartLevel();
    // Resumes the board in progress, or starts the board of the level file.
    bool StartLevel(int levelIndex);
    // The board word the selection spells (either way), if it counts now, and whether it was read
    // backwards.
    std::pair<std::optional<std::string>, bool> OnWordSelected(const std::string& selected);
    void FoundExtraWord(const std::string& word);

    // Hints: 0 pays in clovers, any other value is free.
    void HintFirstLetter(int cost);
    void HintTwoRandom(int cost);
    void HintHighlightWord(int cost);
    void ShowHintAd(Nilo::AdRewardButton& button);
    void HintHighlightWord2();

    void StartNextLevel();
    bool IsLastLevelInGameCompleted() const;
    bool AllLevelsComplete() const;
    bool IsLevelCompleted(int index) const;
    bool StartedCurrentLevel() const { return startedCurrent_; }
    void SetBoardInProgress(std::shared_ptr<Board> board, int index);

    void UpdateHintButtons();
    void HintButton(bool shouldUpdateUI);

    // The levels there are: the board files, at most the level store's ceiling.
    int LevelCount() const;
    // The same for the shipped boards, read once (the hub asks before any word scene exists).
    static int ShippedLevelCount();
    static int MultiHintRevealNumber();

    // ---- the level-save section ----
    std::string SaveId() const override;
    JSONNode Save() override;
    void Reload(const JSONNode& section) override;

    // The word-search game, as the word scene instantiates it.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadSection();
    void SetupGame(std::shared_ptr<Board> board);
    void BoardCompleted();
    engine::Routine ShowPopup(int newLevel);
    engine::Routine FeedDictionary();
    void CheckForTutorials();
    void TutorialButton(Tutorial type);
    void CheckBackLater();
    bool BoardActive() const { return ActiveGameState == GameState::BoardActive && ActiveBoard; }
    std::shared_ptr<Board> ReadLevelFile(int index) const;
    bool PayIfAble(int price);

    bool registered_ = false;
    bool loaded_ = false;
    bool startedCurrent_ = false;
    double completedAt_ = 0;
    engine::Subscription currencyChanged_;
    engine::Subscription hintUsed_;
    engine::TweenHandle pulse_;
    engine::Ref<engine::GameObject> fute_;
};

}  // namespace Vesko::WordSearch
