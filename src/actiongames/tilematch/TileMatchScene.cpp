/*
 * Builds the whole scene in code and connects its parts. The board hangs under a mover that
 * Controller lowers, so the tiles sink with it toward a finish line that has its own body. The
 * guide covers the game until Play hides it, which makes MinigameGuide start the countdown. Icons
 * come from a JSON list, with a built-in set when that list is unusable, and reach the tiles
 * through Controller::_Icons.
 */
#include "actiongames/tilematch/TileMatchScene.h"

#include <string>

#include "actiongames/tilematch/Controller.h"
#include "actiongames/tilematch/MinigameGuide.h"
#include "actiongames/tilematch/Tile.h"
#include "actiongames/tilematch/TileManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "ui/UiBuild.h"

namespace Nilo::BonusGames::TileMatch {

using namespace engine;

namespace {

// Over the hub's screens, under its popups.
constexpr int kSortingOrder = 20;
// Half of the visible height in world units: the view spans y -9 to 9, and the finish line starts
// one unit above its lower edge.
constexpr float kViewHalfHeight = 9;
// The lowest row starts at y -3.5 with its boxes reaching down to -4.4. The line's upper edge is
// at -7.85, so an untouched board meets it after 3.45 units, about 9 seconds at the starting
// speed.
constexpr Vec3 kBoardStart{0, 1.5f, 0};
constexpr float kLineY = -8;

std::vector<Icon> BuiltInIcons() {
    std::vector<Icon> icons;
    for (int i = 0; i < 6; ++i) icons.push_back({Sprite::Load("tilematch/icon_" + std::to_string(i)), i});
    return icons;
}

GameObject* MakeTile(GameObject* parent) {
    GameObject* go = GameObject::Create("Tile", parent);
    // Stays inactive while it is put together; TileManager::CreateTile switches it on.
    go->SetActive(false);
    auto* sprite = go->AddComponent<SpriteRenderer>("tilematch/icon_0");
    auto* box = go->AddComponent<BoxCollider2D>();
    // Slightly smaller than the 1.83 by 2 cell, so the boxes of resting neighbors do not overlap
    // and a press finds one tile at most.
    box->size = {1.6f, 1.8f};
    box->SetTrigger(true);
    auto* tile = go->AddComponent<Tile>();
    tile->spriteRenderer = Ref<SpriteRenderer>(sprite);
    return go;
}

}  // namespace

std::vector<Icon> TileMatchScene::ParseIcons(std::string_view text, std::string_view source) {
    // Anything other than an object with an "icons" array leaves the list empty, which ends in the
    // built-in set below.
    auto parsed = Json::Parse(text);
    std::vector<Icon> icons;
    if (parsed.value.is_object() && parsed.value.contains("icons") && parsed.value["icons"].is_array())
        for (const auto& name : parsed.value["icons"]) {
            SpriteRef sprite = name.is_string() ? Sprite::Load(name.get<std::string>()) : nullptr;
            if (!sprite) {
                Log::Warning("Tile match: " + std::string(source) +
                             " names an icon that cannot be drawn; left out");
                continue;
            }
            // The index counts accepted icons, so a skipped name leaves no hole: if the second
            // name fails, the third gets index 1. A repeated name counts as a separate icon with
            // its own index.
            icons.push_back({std::move(sprite), static_cast<int>(icons.size())});
        }
    // The first rows draw from five icons: fewer make no game.
    if (icons.size() < TileManager::kEasyIcons) {
        Log::Error("Tile match: " + std::string(source) +
                   " holds fewer than five icons; the built-in six stand in");
        // The short list is replaced as a whole, not topped up, so indexes from the two sets never
        // mix.
        return BuiltInIcons();
    }
    return icons;
}

std::vector<Icon> TileMatchScene::LoadIcons() {
    const auto path = Assets::Path("content/tilematch.json");
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Tile match: " + path.string() + " cannot be read; the built-in six stand in");
        return BuiltInIcons();
    }
    return ParseIcons(*text, path.string());
}

void TileMatchScene::Build(Scene) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(232, 221, 255);
    camera->orthographicSize = kViewHalfHeight;
    GameObject* backdrop = GameObject::Create("Backdrop", cameraObject);
    // The camera sits at z -10, so this puts the backdrop at world z 0.
    backdrop->transform.localPosition = {0, 0, 10};
    backdrop->transform.localScale = {2.2f, 2.2f, 1};
    // Tiles sort at minus their rounded height, which falls by two with each added row; -200 keeps
    // the backdrop behind them for about a hundred rows.
    backdrop->AddComponent<SpriteRenderer>("tilematch/background")->sortingOrder = -200;

    GameObject* world = GameObject::Create("TileMatch");
    GameObject* mover = GameObject::Create("Mover", world);
    // Controller changes only this object's y. TileManager measures the sinking by its own world
    // position, so the board has to stay a child of it.
    mover->transform.localPosition = kBoardStart;
    GameObject* boardObject = GameObject::Create("Board", mover);
    auto* board = boardObject->AddComponent<TileManager>();
    board->tileTemplate = [](GameObject* parent) { return MakeTile(parent); };

    // The line is a body of its own, always awake: the tiles' triggers have no body and are
    // moved by their transforms only, and two bodiless colliders never meet.
    GameObject* line = GameObject::Create("FinishLine", world);
    // Tile::OnTriggerEnter2D ends the game only for this tag.
    line->tag = "Finish";
    line->transform.localPosition = {0, kLineY, 0};
    auto* lineBody = line->AddComponent<Rigidbody2D>();
    // Without this the line would fall; its only movement is the climb in Controller::Update.
    lineBody->SetGravityScale(0);
    lineBody->SetFreezeRotation(true);
    lineBody->SetNeverSleeps(true);
    // Wider than the board, whose outermost tile boxes end at x -5.375 and 5.375.
    line->AddComponent<BoxCollider2D>()->size = {12, 0.3f};
    line->AddComponent<SpriteRenderer>("tilematch/finish_line")->sortingOrder = 50;

    using namespace Nilo::UiBuild;
    Canvas* canvas = RootCanvas("TileMatchCanvas", kSortingOrder);
    GameObject* ui = canvas->gameObject();
    Picture(ui, "ScoreBadge", "tilematch/score_badge", {0, 460}, {360, 120});
    Text* scoreText = Label(ui, "Score", "0", 64, {0, 460}, {320, 100});
    Text* countdownText = Label(ui, "Countdown", "3", 220, {0, 0}, {500, 300});
    Button* back = PushButton(ui, "Back", "ui/button_close", {-860, 460}, {120, 120});

    GameObject* guide = Fill(ui, "Guide")->gameObject();
    Cover(guide, "Backdrop", Color{0.18f, 0.13f, 0.25f, 0.6f});
    // Tall enough that the title sits on the frame's ribbon and the button inside its panel.
    GameObject* panel = Picture(guide, "Frame", "ui/popup_frame", {0, 0}, {1000, 800})->gameObject();
    Text* title = Label(panel, "Title", "", 72, {0, 290}, {800, 110});
    Localize(title, "main_game_tile_match_title");
    Picture(panel, "Picture", "tilematch/guide", {0, 60}, {520, 300});
    Text* how = Label(panel, "HowTo", "", 40, {0, -150}, {860, 130});
    Localize(how, "tile_match_guide_text");
    Button* play = PushButton(panel, "Play", "ui/button_green", {0, -280}, {360, 120}, " ");
    // The text is looked up by path and used unchecked, so renaming the button or its child means
    // changing this string too.
    Localize(panel->Find("Play/Text")->GetComponent<Text>(), "generic_play");
    // Sits on the very object that Play deactivates, so that its OnDisable runs and starts the
    // game.
    auto* guideInfo = guide->AddComponent<MinigameGuide>();
    guideInfo->_MinigameTitle = Ref<Text>(title);
    play->onClick.AddListener(*guide, [g = Ref<GameObject>(guide)] {
        if (g) g->SetActive(false);
    });

    // Controller::Start and TileManager::Start read what is set below, so all of it must be in
    // place before either runs.
    auto* controller = world->AddComponent<Controller>();
    controller->levelCompleteCanvas = Ref<GameObject>(ui);
    controller->_Mover = Ref<GameObject>(mover);
    controller->_Score = Ref<Text>(scoreText);
    controller->_Line = Ref<GameObject>(line);
    controller->_Countdown = Ref<Text>(countdownText);
    controller->_Guide = Ref<GameObject>(guide);
    controller->_back = Ref<Button>(back);
    // TileManager creates no tiles while this list is empty.
    controller->_Icons = LoadIcons();
    back->onClick.AddListener(*controller, [c = Ref<Controller>(controller)] {
        if (c) c->GoBack();
    });
}

}  // namespace Nilo::BonusGames::TileMatch
