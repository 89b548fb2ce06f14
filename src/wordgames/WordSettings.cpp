/*
 * Builds the word scene's settings popup with the text rows for all the word games, and on each
 * enable shows just the rows of the game being played. The choice is made in OnEnable and not in
 * Build, so a popup that is kept and reopened follows a change of game. Build leaves the popup
 * inactive, with its close button wired to the popup animation.
 */
#include "wordgames/WordSettings.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/PopupAnimation.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// Dark text on the cream paper of the popup.
constexpr Color kInk = Color::FromBytes(74, 53, 72);
}  // namespace

void WordSettings::OnEnable() {
    // Hides the rows of every group first, since those of the game shown last time may still be
    // active.
    for (auto* group : {&_PuzzleOptions, &_SearchOptions, &_PhraseOptions})
        for (auto& row : *group)
            if (row) row->SetActive(false);
    auto registry = ReferenceHolder::Instance();
    const Enums::MainGames game = registry ? registry->_CurrentWordGame : Enums::MainGames::WordPuzzles;
    // Puzzle rows are the fallback: they appear for any game other than word search and daily
    // phrase, and when there is no registry.
    const auto* shown = game == Enums::MainGames::WordSearch    ? &_SearchOptions
                        : game == Enums::MainGames::DailyPhrase ? &_PhraseOptions
                                                                : &_PuzzleOptions;
    for (auto& row : *shown)
        if (row) row->SetActive(true);
    if (_Fade) _Fade->SetActive(game == Enums::MainGames::DailyPhrase);
}

GameObject* WordSettings::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "WordSettings", {1000, 700});
    GameObject* frame = root->Find("Frame");
    Text* title = Label(frame, "Title", "", 72, {0, 240}, {900, 110});
    title->SetBold(true);
    title->SetColor(kInk);
    Localize(title, "word_settings_title");
    GameObject* fade = Picture(frame, "Fade", "wordgames/settings_fade", {0, -20}, {860, 360})->gameObject();
    // Makes one wrapped text row at height y and returns its object for the caller to put in a
    // group.
    auto row = [&](const char* name, const char* key, float y) {
        Text* text = Label(frame, name, "", 44, {0, y}, {860, 110});
        text->SetWrapping(true);
        text->SetColor(kInk);
        Localize(text, key);
        return Ref<GameObject>(text->gameObject());
    };
    auto* settings = root->AddComponent<WordSettings>();
    // The two puzzle rows are 140 apart and 110 high, which leaves a gap of 30. The other games
    // have one row each, placed at 0.
    settings->_PuzzleOptions = {row("PuzzleHowTo", "word_settings_puzzle_howto", 60),
                                row("PuzzleHints", "word_settings_puzzle_hints", -80)};
    settings->_SearchOptions = {row("SearchHowTo", "word_settings_search_howto", 0)};
    settings->_PhraseOptions = {row("PhraseHowTo", "word_settings_phrase_howto", 0)};
    settings->_Fade = fade;
    Button* close = PushButton(frame, "Close", "ui/button_close", {460, 300}, {110, 110});

    auto* animation = root->AddComponent<PopupAnimation>();
    animation->_ObjToDeactivate = root;
    animation->_Banner = Bind<RectTransform>(*root, "Frame");
    close->onClick.AddListener(*animation, [animation = Ref<PopupAnimation>(animation)] {
        if (animation) animation->Close();
    });
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
