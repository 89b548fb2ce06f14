/*
 * Runs the daily-phrase game, in which guessed letters reveal the phrase's tiles and misses cost
 * petals. StartGame shows the tutorial at level 0 and otherwise calls Setup, which builds the
 * tiles and replays saved guesses. Key presses, hints and replayed letters all go through
 * CheckLetter, which ends the phrase through Win or, by way of LosePetals, Lose. tiles and
 * revealed_ share their indexes, and success counts revealed tiles up to phraseLengthToWin.
 * dailyProgress carries guesses and lost petals between visits through the save manager.
 */
#include "wordgames/dailyphrase/DailyPhrase.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/ambience/DayNightCycle.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Assets.h"
#include "platform/system/Culture.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerLevels.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"
#include "services/AdManager.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/RemoteConfigValues.h"
#include "ui/TutorialTag.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/dailyphrase/CSVReader.h"
#include "wordgames/dailyphrase/DailyPhraseAnimation.h"
#include "wordgames/dailyphrase/LeafFall.h"

namespace Nilo {

using namespace engine;
using Game = Enums::MainGames;
using Services::Analytics::Analytics;

namespace {

// Marks in the player's profile that this game's hint top-up has been given.
constexpr const char* kTopUpKey = "DailyPhrase";

void Play(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int Clovers() {
    return EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER);
}

int Level() {
    return GameLevelController::GetLevel(Game::DailyPhrase);
}

// Changes only the letters a to z, whatever the locale; other bytes pass through as they are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Text* TileText(GameObject& tile) {
    return tile.GetComponentInChildren<Text>(true);
}

}  // namespace

// ---- lifecycle ----

void DailyPhrase::Awake() {
    SetInstance(this);
    const auto& values = RemoteConfigValues;
    if (_CostHintPrice) _CostHintPrice->SetText(std::to_string(values.SingleHintSilverNoteCost));
    if (_MultiCostHintPrice) _MultiCostHintPrice->SetText(std::to_string(values.MultiHintSilverNoteCost));
    if (_BullseyeCostHintPrice)
        _BullseyeCostHintPrice->SetText(std::to_string(values.BullseyeHintSilverNoteCost));
    for (const auto& key : _Letters) {
        if (!key) continue;
        // A key's object name is the letter it enters, and Key() finds keys by the same name.
        key->onClick.AddListener(*this, [this, button = key] {
            if (button) CheckLetter(button->gameObject()->name, button.get(), true);
        });
    }
    // Either ad button may be missing; Continue and HintAd then do nothing.
    if (_ContinueRV) retryAd_ = _ContinueRV->GetComponent<AdRewardButton>();
    if (_RV) hintAd_ = _RV->GetComponent<AdRewardButton>();
}

void DailyPhrase::OnEnable() {
    StartGame();
}

void DailyPhrase::OnDestroy() {
    currencyChanged_.Reset();
    if (registered_ && dailyProgress) {
        // Saved while dailyProgress is still registered, so that the save can include it. It is
        // deregistered next because this object owns it and is going away.
        App::SaveAllData(true, false);
        if (auto registry = Vesko::SaveManager::Instance()) registry->Deregister(*dailyProgress);
        registered_ = false;
    }
}

// ---- start and set-up ----

void DailyPhrase::StartGame() {
    // Levels count from 0 in the code and from 1 on the screen: L 0 is shown as level 1.
    const int L = Level();
    if (auto top = WordTopBarContainer::Instance(); top && top->_LevelText) {
        const std::vector<std::string> args{Strings::FormatNumber(L + 1, Culture::Invariant())};
        top->_LevelText->SetRichText(true);
        top->_LevelText->SetText(
            LocalizationExtensions::GetLocalizedText("main_game_daily_phrase_title") + "\n<size=80%>" +
            LocalizationManager::Format(LocalizationExtensions::GetLocalizedText("generic_level"), args) +
            "</size>");
    }
    won = false;
    // The hint buttons depend on the clover count. StartGame can run again after a reload, and the
    // assignment then replaces the earlier subscription.
    currencyChanged_ = EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool) { HintButton(); });
    Show(_MainPanel, true);
    // The first phrase opens with the tutorial, and any progress already held is dropped. Setup is
    // not called on this path.
    if (L == 0) {
        success = 0;
        Show(_Sparkle, false);
        Show(_Drops, false);
        if (dailyProgress) dailyProgress->Reset();
        Show(_Tutorial, true);
        ShowTopBar(false);
    } else {
        Show(_Tutorial, false);
        Setup();
    }
    // Comes after Setup, because the top-up looks at revealed_ and success, which Setup fills.
    if (L == 1) TopUpForHintTutorial();
    HintButton();
}

// Gives the price of one single hint, once per profile, to a player who has not started the phrase
// and cannot pay. The full price is added, not the difference: with a price of 100, a player
// holding 30 clovers ends with 130.
void DailyPhrase::TopUpForHintTutorial() {
    // Revealed punctuation counts as a started phrase.
    if (LevelStarted() || success > 0) return;
    const int price = RemoteConfigValues.SingleHintSilverNoteCost;
    auto profile = App::m_PlayerProfile;
    if (!profile || Clovers() >= price) return;
    auto& done = profile->_HintTutorialTopUps;
    if (std::find(done.begin(), done.end(), kTopUpKey) != done.end()) return;
    done.push_back(kTopUpKey);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER, price, true);
}

void DailyPhrase::RegisterProgress() {
    auto registry = Vesko::SaveManager::Instance();
    // Setup can run several times on one object, so the old registration is removed before a new
    // one is made.
    if (registry && registered_ && dailyProgress) registry->Deregister(*dailyProgress);
    registered_ = false;
    const int L = Level();
    // The first call reads the saved section. Later calls keep the object and reset it only when
    // it belongs to another level, so guesses never carry over to a different phrase.
    if (!dailyProgress) {
        dailyProgress = std::make_unique<DailyProgress>();
        dailyProgress->Deserialize(PlayerLevels::_PlayerLevelsData, L);
        // When the save data is reloaded, takes the new section and rebuilds the screen through
        // StartGame. RegisterProgress then finds dailyProgress present and does not read the save
        // text a second time.
        dailyProgress->reloaded = [self = Ref<DailyPhrase>(this)](const Vesko::JSONNode& section) {
            if (!self || !self->dailyProgress) return;
            self->dailyProgress->ReadSection(section, Level());
            self->StartGame();
        };
    } else if (dailyProgress->phraseLevel != L) {
        dailyProgress->Reset();
    }
    dailyProgress->phraseLevel = L;
    if (registry) {
        registry->Register(*dailyProgress);
        registered_ = true;
    }
}

// Rebuilds the whole screen for the current level and can run over a used one. The order matters:
// progress is registered first, old objects are cleared, tiles are built, saved guesses are
// replayed onto them, and last the characters that cannot be guessed are revealed.
void DailyPhrase::Setup() {
    RegisterProgress();
    const int L = Level();
    dailyPhraseAttempting = L;
    // Emptied before EndSelectingHint, which then has no old tiles to go through and just clears
    // the selecting mode and its overlay.
    tiles.clear();
    EndSelectingHint();

    Show(_Tutorial, false);
    if (_PhraseContainer) {
        _PhraseContainer->gameObject()->SetActive(true);
        _PhraseContainer->SetAnchoredPosition(phraseHome_);
    }
    ShowTopBar(true);
    for (auto* object : {&_Sparkle, &_Drops, &_DailyPhraseFade, &_Rainbow, &_MouthSad}) Show(*object, false);
    if (_CompletePhrasePopup && _CompletePhrasePopup->_ObjToDeactivate)
        _CompletePhrasePopup->_ObjToDeactivate->SetActive(false);
    if (_DailyPhraseLost && _DailyPhraseLost->_ObjToDeactivate)
        _DailyPhraseLost->_ObjToDeactivate->SetActive(false);
    Show(_MouthHappy, true);
    success = spaces = incorrectGuesses = petal = 0;
    ResetPetals();
    for (const auto& key : _Letters)
        if (key) key->gameObject()->SetActive(true);
    // Children are destroyed from last to first, so removing one does not shift the indexes still
    // to come.
    for (auto* container : {&_PhraseContainer, &_CompletePhraseContainer})
        if (*container)
            for (int i = (*container)->gameObject()->childCount() - 1; i >= 0; --i)
                DestroyImmediate((*container)->gameObject()->GetChild(i));
    if (_Definition && _Definition->gameObject()->parent())
        _Definition->gameObject()->parent()->SetActive(true);
    Show(_SideButtons, true);
    Show(_Keyboard, true);
    HintButton();

    // The level is also the index of the data line: level 0 reads the first line after the header.
    const auto record = CSVReader::ReadCsvLine(_DailyPhraseTextAsset, L);
    if (!record) {
        Log::Error("Daily phrase: the phrase table has no phrase " + std::to_string(L + 1) +
                   "; back to the game selector");
        if (auto controller = UIController::Instance()) controller->LoadMapGameSelector();
        return;
    }
    ShowTopBar(L > 0);

    // Points a player on the second phrase to the paid hint until it has been pressed once. The
    // _DailyPhraseTutorial flag in the profile keeps the pointer from returning.
    if (L == 1 && App::m_PlayerProfile && !App::m_PlayerProfile->_DailyPhraseTutorial && _CostHint) {
        Show(_CostHint, true);
        Analytics::LogEvent("screen_tutorial_daily_phrase_hint");
        Show(_Overlayer, true);
        Transform& scaled = _CostHint->transform;
        pulse_ = DOScale(scaled, 1.05f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        auto* tag = GetComponent<TutorialTag>();
        if (tag)
            if (auto* target = RectTransform::Of(_CostHint.get()))
                tag->Open(*target, LocalizationExtensions::GetLocalizedText("daily_phrase_hint_tutorial"));
        if (auto* button = _CostHint->GetComponent<Button>()) {
            // The listener has to remove itself, but its id is known only after AddListener
            // returns. The shared id lets the lambda read the value stored afterwards.
            auto id = std::make_shared<UiEvent<>::ListenerId>(0);
            *id = button->onClick.AddListener(*this, [this, id, button = Ref<Button>(button)] {
                // The pulse loops without end, so the press has to stop it. The scale is then set
                // back to 1, because a killed tween stays at whatever size it had reached.
                pulse_.Kill();
                if (_CostHint) _CostHint->transform.localScale = {1, 1, 1};
                if (auto* tag = GetComponent<TutorialTag>()) tag->Close();
                if (App::m_PlayerProfile) App::m_PlayerProfile->_DailyPhraseTutorial = true;
                if (button) button->onClick.RemoveListener(*id);
            });
        }
    }

    phrase = record->Phrase;
    if (_Definition) {
        _Definition->SetRichText(true);
        _Definition->SetText(LocalizationExtensions::GetLocalizedText("daily_phrase_definition") +
                             "\n<color=#FDAF3B>" + record->Definition + ".</color>");
    }
    for (char c : phrase)
        if (!CSVReader::Allowed(c)) {
            Log::Warning("Daily phrase: phrase " + std::to_string(L + 1) + " holds the character '" +
                         std::string(1, c) + "', which cannot be guessed; it is shown from the start");
            break;
        }
    const Layout layout = LayOut(phrase, L == 0, false);
    spaces = layout.spaces;
    if (_PhraseContainer) BuildRows(*_PhraseContainer, layout, false);
    if (_CompletePhraseContainer) {
        std::vector<Ref<GameObject>> playing = std::move(tiles);
        tiles.clear();
        BuildRows(*_CompletePhraseContainer, LayOut(phrase, false, true), true);
        tiles = std::move(playing);
    }
    // Spaces get no tile, so "IT IS" needs 4 reveals to win.
    phraseLengthToWin = static_cast<int>(tiles.size());
    // Sized before any letter is checked: CheckLetter marks only indexes that exist in revealed_,
    // and unmarked tiles would be counted again.
    revealed_.assign(tiles.size(), false);

    if (L > 0 && dailyProgress) {
        // A copy, because a replayed letter can complete the phrase, and Win then resets
        // dailyProgress while this loop is still running.
        const auto saved = dailyProgress->lettersPressed;
        // Passing false keeps a replayed letter from being recorded again and a replayed miss from
        // costing a petal. The misses are restored from petalsLost below.
        for (const std::string& letter : saved) CheckLetter(letter, Key(letter[0]), false);
        // Lost petals are hidden at once, without the falling leaf. With 2 lost, petals 0 and 1
        // disappear and petal becomes 2, the index the next miss takes.
        const int lost = std::min(dailyProgress->petalsLost, Petals);
        for (int i = 0; i < lost && i < static_cast<int>(_Petals.size()); ++i) Show(_Petals[i], false);
        petal = lost;
    } else if (L == 0) {
        // The first phrase starts with these letters given; they are neither recorded nor charged
        // as misses.
        for (const char* letter : {"T", "H", "E", "B", "O", "A"}) CheckLetter(letter, Key(letter[0]), false);
    }
    Analytics::LogGameStart(Game::DailyPhrase, L + 1);
    Analytics::LogLevelStart(Game::DailyPhrase, L + 1);
    // What cannot be guessed is shown from the start: punctuation, and anything not allowed.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Text* text = tiles[i] ? TileText(*tiles[i]) : nullptr;
        // Tiles the replay has already revealed are skipped, so success counts each tile once.
        if (!text || revealed_[i] || text->text().size() != 1) continue;
        const char c = text->text()[0];
        if (c == '\'' || c == ',' || c == '.' || !CSVReader::Allowed(c)) {
            RevealTile(*tiles[i], false);
            revealed_[i] = true;
            ++success;
        }
    }
    // The replay may have left only punctuation hidden, in which case the phrase is complete just
    // now. If the replay itself already won, the won flag keeps Win from running twice.
    if (!won && phraseLengthToWin > 0 && success >= phraseLengthToWin) Win();
}

// Splits the phrase into rows of whole words and shrinks the tiles as it gets longer. t grows from
// 0 to 1 at 30 characters: 15 characters give t 0.5, an edge of 95, rows 105 high and a capacity
// of 8 while playing or 10 when finished. The playing capacity becomes 9 only when t reaches 1.
DailyPhrase::Layout DailyPhrase::LayOut(const std::string& phrase, bool firstPhrase, bool finished) {
    Layout layout;
    const float n = static_cast<float>(phrase.size());
    const float t = std::min(std::max(n / 30.0f, 0.0f), 1.0f);
    layout.edge = 115 - 40 * t;
    layout.rowHeight = layout.edge + 10;
    layout.capacity = finished ? static_cast<int>(9 + 2 * t) : static_cast<int>(8 + t);
    int used = 0;
    std::size_t i = 0;
    while (i < phrase.size()) {
        // A run of spaces separates words like a single space and adds one to spaces.
        if (phrase[i] == ' ') {
            while (i < phrase.size() && phrase[i] == ' ') ++i;
            ++layout.spaces;
            continue;
        }
        std::size_t end = phrase.find(' ', i);
        if (end == std::string::npos) end = phrase.size();
        const std::string word = phrase.substr(i, end - i);
        i = end;
        int capacity = layout.capacity;
        // On the first phrase the first row takes up to 4 cells and each later row up to 8. The
        // row count is still 1 while the first row is being filled, which is why the test includes
        // it.
        if (firstPhrase && !finished) capacity = layout.rows.size() <= 1 ? 4 : 8;
        const int letters = static_cast<int>(word.size());
        // used counts letters plus one gap after each word. With a capacity of 8, "THE" brings it
        // to 4, "CAT" fits as 4 + 3 and brings it to 8, and "A" then starts a new row. A word
        // longer than the capacity is not split but gets a row to itself.
        if (layout.rows.empty() || used + letters > capacity) {
            layout.rows.push_back({word});
            used = letters + 1;
        } else {
            layout.rows.back().push_back(word);
            used += letters + 1;
        }
    }
    return layout;
}

// Creates the row, gap and letter objects for a layout. In play each tile is appended to tiles in
// reading order, which fixes the index revealed_ uses for it. A finished copy is coloured as
// revealed at once and stays out of tiles, so it does not count towards winning. A factory that is
// not set leaves its objects out.
void DailyPhrase::BuildRows(RectTransform& container, const Layout& layout, bool finished) {
    if (auto* group = container.gameObject()->GetComponent<VerticalLayoutGroup>())
        group->SetSpacing(!finished && layout.rows.size() == 2 ? -88 : 0);
    for (const auto& words : layout.rows) {
        GameObject* row = _Group ? _Group(container.gameObject()) : nullptr;
        if (!row) continue;
        if (auto* rect = RectTransform::Of(row)) rect->SetSizeDelta({rect->sizeDelta().x, layout.rowHeight});
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (w > 0 && _Space) {
                GameObject* gap = _Space(row);
                if (auto* rect = RectTransform::Of(gap)) rect->SetSizeDelta({layout.edge, layout.edge});
            }
            for (char c : words[w]) {
                GameObject* tile = _LetterPhrase ? _LetterPhrase(row) : nullptr;
                if (!tile) continue;
                if (auto* rect = RectTransform::Of(tile)) rect->SetSizeDelta({layout.edge, layout.edge});
                if (Text* text = TileText(*tile)) {
                    // The tile holds its real letter from the start, since CheckLetter compares
                    // against this text. RevealTile changes just colour and alpha.
                    text->SetText(Upper(std::string(1, c)));
                    text->SetFontSize(layout.edge * 0.62f);
                    if (auto* rect = RectTransform::Of(text->gameObject()))
                        rect->SetSizeDelta({layout.edge, layout.edge});
                }
                if (finished) {
                    if (auto* image = tile->GetComponent<Image>()) image->SetColor(RevealedColor);
                    if (Text* text = TileText(*tile)) text->SetColor(Color::white());
                } else {
                    tiles.emplace_back(tile);
                }
            }
        }
    }
}

// ---- presses ----

Button* DailyPhrase::Key(char letter) const {
    // Keys are named in upper case, so a lower-case letter is raised before the search. A
    // character without a key gives null.
    const std::string name(1,
                           letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter);
    for (const auto& key : _Letters)
        if (key && key->gameObject()->name == name) return key.get();
    return nullptr;
}

bool DailyPhrase::KeyShown(char letter) const {
    // CheckLetter hides each key it is given, so a key still active stands for a letter not tried
    // yet.
    Button* key = Key(letter);
    return key && key->gameObject()->activeSelf();
}

// Changes only how the tile looks; the caller must also set revealed_ and raise success.
void DailyPhrase::RevealTile(GameObject& tile, bool animate) {
    auto* image = tile.GetComponent<Image>();
    Text* text = TileText(tile);
    if (animate) {
        if (image) DOColor(*image, RevealedColor, 0.25f);
        if (text) DOFade(*text, 1, 0.25f);
    } else {
        if (image) image->SetColor(RevealedColor);
        if (text) text->SetAlpha(1);
    }
}

// Applies one guess to all tiles. With losePetals true the letter is recorded in dailyProgress and
// a miss costs a petal; with false, used for replayed and given letters, neither happens. A key
// that is already hidden means the letter was used, so the call ends there. Without a key that
// check is skipped and the tiles are still searched.
void DailyPhrase::CheckLetter(const std::string& letter, Button* key, bool losePetals) {
    if (letter.empty() || won) return;
    if (key) {
        if (!key->gameObject()->activeSelf()) return;
        key->gameObject()->SetActive(false);
    }
    const char c = Upper(letter)[0];
    const bool isLetter = c >= 'A' && c <= 'Z';
    // Recorded before the tiles are searched, so wrong guesses are saved too and their keys are
    // hidden again after a reload.
    if (isLetter && losePetals && dailyProgress) dailyProgress->lettersPressed.push_back(std::string(1, c));
    int found = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        Text* text = tiles[i] ? TileText(*tiles[i]) : nullptr;
        if (!text || text->text() != std::string(1, c)) continue;
        // Counted before the test for revealed tiles, so a letter that is in the phrase is not
        // taken for a miss when its tiles are already open.
        ++found;
        if (i < revealed_.size() && revealed_[i]) continue;
        if (i < revealed_.size()) revealed_[i] = true;
        RevealTile(*tiles[i], true);
        ++success;
    }
    if (found == 0 && losePetals) {
        ++incorrectGuesses;
        LosePetals();
        if (petal >= 4 && dailyPhraseAttempting == 0 && !won && petal <= 4)
            for (char other = 'A'; other <= 'Z'; ++other)
                if (other != 'M' && other != 'I' && other != 'S')
                    CheckLetter(std::string(1, other), Key(other), false);
    }
    // One of the nested calls above may already have won, so won is tested again.
    if (!won && phraseLengthToWin > 0 && success >= phraseLengthToWin) Win();
}

void DailyPhrase::ResetPetals() {
    for (const auto& petalObject : _Petals) {
        if (!petalObject) continue;
        petalObject->SetActive(true);
        // Child 0 is the falling leaf and the other children are the petal at rest. The leaf is
        // reset and hidden, and the rest is shown.
        if (petalObject->childCount() > 0) {
            GameObject* falling = petalObject->GetChild(0);
            if (auto* leaf = falling->GetComponent<LeafFall>()) leaf->Reset();
            falling->SetActive(false);
        }
        for (int i = 1; i < petalObject->childCount(); ++i) petalObject->GetChild(i)->SetActive(true);
    }
}

void DailyPhrase::LosePetals() {
    // petal still holds the index of the petal to drop, so it is raised only after the objects
    // have been switched.
    if (petal < static_cast<int>(_Petals.size()) && _Petals[petal]) {
        GameObject* petalObject = _Petals[petal].get();
        for (int i = 1; i < petalObject->childCount(); ++i) petalObject->GetChild(i)->SetActive(false);
        if (petalObject->childCount() > 0) petalObject->GetChild(0)->SetActive(true);
    }
    if (dailyProgress) dailyProgress->petalsLost = std::min(dailyProgress->petalsLost + 1, Petals);
    ++petal;
    // Four misses bring petal to 4 and play goes on; the fifth makes it 5 and loses.
    if (petal > 4) Lose();
}

bool DailyPhrase::LevelStarted() const {
    return incorrectGuesses > 0 || std::find(revealed_.begin(), revealed_.end(), true) != revealed_.end();
}

void DailyPhrase::IncreaseDailyPhraseIndex() {
    GameLevelController::Increment(Game::DailyPhrase);
}

// ---- win and loss ----

void DailyPhrase::ShowTopBar(bool shown) {
    auto top = WordTopBarContainer::Instance();
    if (!top) return;
    Show(top->_BackButton, shown);
    Show(top->_Settings, shown);
    Show(top->_Dictionary, shown);
}

void DailyPhrase::Win() {
    // Dropped before the reward is paid, so that the change in clovers no longer reaches
    // HintButton.
    currencyChanged_.Reset();
    EndSelectingHint();
    // From here CheckLetter and HintButton return at once, so late presses change nothing.
    won = true;
    Play(Enums::SoundEffects::Won);
    // The level rises below while dailyPhraseAttempting stays on the phrase just won; Next relies
    // on that for its number.
    const int L = dailyPhraseAttempting;
    Analytics::LogEventWithParams(
        "end_daily_phrase",
        {{"phrase_level", L + 1}, {"incorrect_guesses", incorrectGuesses}, {"beat_level", true}});
    // Clears the finished phrase's guesses and moves the progress on to the next level before the
    // save below. The next RegisterProgress then finds a matching level.
    if (dailyProgress) {
        dailyProgress->Reset();
        dailyProgress->phraseLevel = L + 1;
    }
    IncreaseDailyPhraseIndex();
    // Paid and saved now: leaving before the popup's continue loses nothing.
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER,
                                                   RemoteConfigValues.DailyPhraseReward, true);
    App::SaveAllData(true, false);

    Show(_SideButtons, false);
    Show(_Drops, true);
    const bool day = DayNightCycle::inst && DayNightCycle::inst->_CurrentCycle == Enums::DayNightCycle::Day;
    Show(_Rainbow, day);
    Show(_Keyboard, false);
    Show(_Sparkle, true);
    ShowTopBar(false);
    if (_PhraseContainer) {
        const Vec2 home = phraseHome_;
        // Each step adds v to the fixed home position and not to the current one, so the slide
        // ends exactly WinSlide above it. Setup puts the container back.
        DOVirtual::Float(0, WinSlide, 0.5f, [rect = _PhraseContainer, home](float v) {
            if (rect) rect->SetAnchoredPosition({home.x, home.y + v});
        }).SetTarget(this);
    }
    DOVirtual::DelayedCall(
        WinDelay,
        [self = Ref<DailyPhrase>(this)] {
            if (self) self->OpenWinPopup();
        },
        true)
        .SetTarget(this);
}

void DailyPhrase::OpenWinPopup() {
    if (_Definition && _Definition->gameObject()->parent())
        _Definition->gameObject()->parent()->SetActive(false);
    if (_PhraseContainer) _PhraseContainer->gameObject()->SetActive(false);
    if (_CompletePhrasePopup) _CompletePhrasePopup->Open();
}

void DailyPhrase::Next() {
    if (_CompletePhrasePopup && _CompletePhrasePopup->_ObjToDeactivate)
        _CompletePhrasePopup->_ObjToDeactivate->SetActive(false);
    Show(_DailyPhraseFade, false);
    Show(_MainPanel, false);
    // Win has already raised the level, so a value of 1 means the first phrase was just finished.
    if (Level() <= 1) Analytics::LogProgressGameBoarding("garden");
    const int number = dailyPhraseAttempting + 1;
    UserFunctions::UserCompletedGame(
        Game::DailyPhrase,
        [self = Ref<DailyPhrase>(this), number] {
            if (self)
                WordConnect::LevelCompletePopup::Open(
                    WordConnect::LevelCompletePopup::ScreenOf(self->gameObject()), number, Game::DailyPhrase);
        },
        Ref<Object>(this));
    App::SaveAllData(true, false);
}

void DailyPhrase::Lose() {
    if (dailyProgress) {
        dailyProgress->petalsLost = 0;
        // Saves forget the guesses until the player retries; the screen keeps them.
        dailyProgress->lost = true;
    }
    // Leaves the bullseye mode, so tiles offered before the loss can no longer be pressed.
    EndSelectingHint();
    Play(Enums::SoundEffects::Lose);
    ShowTopBar(false);
    Show(_RV, false);
    Show(_Keyboard, false);
    Show(_MouthHappy, false);
    Show(_MouthSad, true);
    Show(_SideButtons, false);
    DOVirtual::DelayedCall(
        LoseDelay,
        [self = Ref<DailyPhrase>(this)] {
            if (self) self->OpenLosePopup();
        },
        true)
        .SetTarget(this);
}

void DailyPhrase::OpenLosePopup() {
    // Asked when the popup opens and not at the moment of the loss, as an ad may become ready
    // during the delay. The answer decides both the retry button and the text.
    const bool ready = Services::Ads::AdManager::GetInstance().IsRewardReady();
    Show(_ContinueRV, ready);
    if (_LoseDescription)
        LocalizationExtensions::SetLocalizedText(
            *_LoseDescription, ready ? "daily_phrase_lose_desc" : "daily_phrase_lose_desc_bad");
    Show(_DailyPhraseFade, true);
    if (_DailyPhraseLost) _DailyPhraseLost->Open();
}

void DailyPhrase::Continue() {
    if (!retryAd_) return;
    // Cleared for each attempt; a reward left over from an earlier retry would otherwise stop the
    // close handler from sending the player home.
    retryRewarded_ = false;
    const Ref<DailyPhrase> self(this);
    retryAd_->HandleRewardAd(
        "REWARDED_DAILYPHRASE_RETRY",
        [self](const auto&) {
            if (!self) return;
            // Set before the lives are given, so that a close arriving before or after the reward
            // can see that it was granted.
            self->retryRewarded_ = true;
            self->GiveLives();
        },
        [self](const auto&) {
            if (!self || self->retryRewarded_) return;
            // A reward may still follow the close; the player goes home only without one.
            DOVirtual::DelayedCall(
                LateRewardSeconds,
                [self] {
                    if (self && !self->retryRewarded_) self->GoHome();
                },
                true)
                .SetTarget(self.get());
        });
}

// Lets the player go on with the same phrase and all petals back. Revealed tiles, used keys and
// incorrectGuesses stay as they are; only the petal counts start again.
void DailyPhrase::GiveLives() {
    ShowTopBar(true);
    Analytics::LogEventWithParams("retry_daily_phrase", {{"phrase_level", dailyPhraseAttempting + 1}});
    if (dailyProgress) {
        dailyProgress->lost = false;
        dailyProgress->petalsLost = 0;
    }
    Show(_DailyPhraseFade, false);
    if (_DailyPhraseLost && _DailyPhraseLost->_ObjToDeactivate)
        _DailyPhraseLost->_ObjToDeactivate->SetActive(false);
    Show(_Keyboard, true);
    Show(_MouthHappy, true);
    Show(_MouthSad, false);
    Show(_SideButtons, true);
    petal = 0;
    ResetPetals();
    HintButton();
}

void DailyPhrase::GoHome() {
    // Giving up clears the progress, so no guesses remain for the next visit to this phrase.
    if (dailyProgress) dailyProgress->Reset();
    success = 0;
    incorrectGuesses = 0;
    if (auto controller = UIController::Instance()) controller->LoadMapGameSelector();
}

void DailyPhrase::LogLose() {
    Analytics::LogEventWithParams("end_daily_phrase", {{"phrase_level", dailyPhraseAttempting + 1},
                                                       {"incorrect_guesses", incorrectGuesses},
                                                       {"beat_level", false}});
}

// ---- hints ----

void DailyPhrase::HintButton() {
    // After a win the side buttons are on their way out, and a late refresh must not change them.
    if (won) return;
    const int L = Level();
    const auto& values = RemoteConfigValues;
    if (L == 0) {
        Show(_CostHint, false);
        Show(_RV, false);
        Show(_MultiCostHint, false);
        Show(_BullseyeCostHint, false);
        return;
    }
    // Either the paid hint or the ad hint is shown, never both. At a price of 100, a player with
    // 100 clovers sees the paid one and a player with 99 the ad.
    const bool canPay = Clovers() >= values.SingleHintSilverNoteCost;
    Show(_CostHint, canPay);
    Show(_RV, !canPay);
    const int puzzles = GameLevelController::GetLevel(Game::WordPuzzles);
    const int search = GameLevelController::GetLevel(Game::WordSearch);
    // These hints start with the third phrase, L 2, and need enough progress in either of the
    // other two word games, not in both.
    Show(_MultiCostHint, L > 1 && (puzzles >= values.LevelToRevealMultiHint ||
                                   search >= values.LevelToRevealWordSearchMultiHint));
    Show(_BullseyeCostHint, L > 1 && (puzzles >= values.LevelToRevealBullseyeHint ||
                                      search >= values.LevelToRevealWordSearchBullseyeHint));
}

// Presses the alphabetically first letter that is in the phrase and whose key is still shown. For
// "TEA" with A already used, that is E. Such a letter cannot miss, so passing true only records it
// for the save. Returns false when no such letter is left.
bool DailyPhrase::PressFirstHintLetter() {
    std::string upper = Upper(phrase);
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (!KeyShown(c) || upper.find(c) == std::string::npos) continue;
        CheckLetter(std::string(1, c), Key(c), true);
        return true;
    }
    return false;
}

void DailyPhrase::HintCost() {
    const int price = RemoteConfigValues.SingleHintSilverNoteCost;
    if (Clovers() < price) {
        Play(Enums::SoundEffects::WordInvalid);
        return;
    }
    // Paid before the reveal, so the HintButton call in RVReward decides by the reduced count.
    EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::CLOVER, price, true);
    RVReward("cost");
}

void DailyPhrase::HintAd() {
    if (!hintAd_) return;
    hintAd_->HandleRewardAd("REWARDED_DAILYPHRASE_Hint", [self = Ref<DailyPhrase>(this)](const auto&) {
        if (self) self->Hint2();
    });
}

void DailyPhrase::Hint2() {
    // An ad's reward can arrive after the game has been hidden; it is then ignored.
    if (gameObject()->activeInHierarchy()) RVReward("ad");
}

// The shared end of the paid and the ad hint; type only tells them apart in the analytics.
void DailyPhrase::RVReward(const std::string& type) {
    Analytics::LogEventWithParams("hint_daily_phrase",
                                  {{"phrase_level", dailyPhraseAttempting + 1}, {"type", type}});
    Show(_Overlayer, false);
    PressFirstHintLetter();
    // If the letter completed the phrase, Win has already run and this call returns at once.
    HintButton();
    Play(Enums::SoundEffects::HintUsed);
}

void DailyPhrase::MultiHintCost() {
    const auto& values = RemoteConfigValues;
    if (Clovers() < values.MultiHintSilverNoteCost) {
        Play(Enums::SoundEffects::WordInvalid);
        return;
    }
    EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::CLOVER, values.MultiHintSilverNoteCost,
                                                   true);
    Analytics::LogEventWithParams("multi_hint_daily_phrase",
                                  {{"phrase_level", dailyPhraseAttempting + 1}, {"type", "cost"}});
    Show(_Overlayer, false);
    // The price covers the whole batch. Each pass opens one letter wherever it occurs, so three
    // passes can reveal more than three tiles. The loop stops early when the phrase is won.
    for (int i = 0; i < values.MultiHintRevealNumber && !won; ++i) PressFirstHintLetter();
    HintButton();
    Play(Enums::SoundEffects::HintUsed);
}

// Switches the bullseye mode, in which the player picks a tile to reveal. A second press cancels
// it without charge, because clovers are taken only when a tile is picked. A cost of 1 starts a
// free pick, 0 starts a paid one if the player can afford it, and other values start nothing.
void DailyPhrase::TogglePlayerSelectingHint(int cost) {
    if (PlayerSelectingHint) {
        EndSelectingHint();
        return;
    }
    hintCost = cost;
    if (cost == 1) {
        StartSelectingHint();
    } else if (cost == 0) {
        if (Clovers() < RemoteConfigValues.BullseyeHintSilverNoteCost)
            Play(Enums::SoundEffects::WordInvalid);
        else
            StartSelectingHint();
    }
}

void DailyPhrase::StartSelectingHint() {
    PlayerSelectingHint = true;
    Show(_BullseyeOverlayer, true);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i] || (i < revealed_.size() && revealed_[i])) continue;
        GameObject& tile = *tiles[i];
        if (auto* image = tile.GetComponent<Image>()) image->SetColor(OfferedColor);
        auto* button = tile.GetComponent<Button>();
        if (!button) button = tile.AddComponent<Button>();
        // The button may remain from an earlier selection, so old listeners go first and one press
        // cannot act twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this, tile = Ref<GameObject>(&tile)] {
            if (!tile || !PlayerSelectingHint) return;
            if (auto* own = tile->GetComponent<Button>()) own->onClick.RemoveAllListeners();
            Text* text = TileText(*tile);
            const std::string letter = text ? text->text() : std::string();
            const int cost = hintCost;
            // Opens every tile with this letter, not just the one pressed. If that wins, Win has
            // already ended the selection, and the later EndSelectingHint finds nothing left to
            // undo.
            CheckLetter(letter, letter.empty() ? nullptr : Key(letter[0]), true);
            // Stays empty for a free pick, which is how the analytics event tells it from a paid
            // one.
            std::string type;
            if (cost == 0) {
                EconomyFunctionsLocal::DecrementPlayerCurrency(
                    Enums::Currency::CLOVER, RemoteConfigValues.BullseyeHintSilverNoteCost, true);
                type = "cost";
            }
            Analytics::LogEventWithParams("bullseye_hint_daily_phrase",
                                          {{"phrase_level", dailyPhraseAttempting + 1}, {"type", type}});
            EndSelectingHint();
            Play(Enums::SoundEffects::HintUsed);
        });
    }
}

void DailyPhrase::EndSelectingHint() {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        auto* button = tiles[i]->GetComponent<Button>();
        // A listener on the tile's button marks it as offered; tiles without one are left alone.
        if (!button || button->onClick.listenerCount() == 0) continue;
        button->onClick.RemoveAllListeners();
        // An offered tile that is still closed goes back to white, while a revealed one keeps its
        // revealed colour.
        if (!(i < revealed_.size() && revealed_[i]))
            if (auto* image = tiles[i]->GetComponent<Image>()) image->SetColor(Color::white());
    }
    PlayerSelectingHint = false;
    Show(_BullseyeOverlayer, false);
}

// Hides the given object and puts a splash in its place under the same parent. The object is
// hidden even when no splash can be made.
void DailyPhrase::CreateSplash(RectTransform& at) {
    at.gameObject()->SetActive(false);
    if (!_Splash || !at.gameObject()->parent()) return;
    GameObject* splash = _Splash(at.gameObject()->parent());
    if (auto* rect = RectTransform::Of(splash)) rect->SetAnchoredPosition(at.anchoredPosition());
    Destroy(splash, 1);
}

int DailyPhrase::ShippedPhraseCount() {
    // The table is read once, on the first call, and the count is kept for the rest of the run. A
    // missing file gives 0, which is kept as well.
    static const int count = [] {
        auto text = Files::ReadAll(Assets::Path("wordgames/dailyphrase/phrases.csv"));
        if (!text) {
            Log::Error("Daily phrase: there is no phrase table");
            return 0;
        }
        return CSVReader::CountRows(*text);
    }();
    return count;
}

}  // namespace Nilo
