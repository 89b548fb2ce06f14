// Every screen a player reaches, drawn by SDL's software renderer at 1280x720: the title, the hub,
// and each screen the hub opens, reached with the taps a player makes (the game booted as
// `tambrel --headless` boots it, on the manual clock). Each case reaches its screen, lets it settle,
// then times the drawing only (the renderer's frame and the flush of SDL's queue); uiItems counts
// the items of the UI drawn, worldRenderers the world's renderers. One case per screen, named by
// the screen, so the output reads as a table: BM_DrawScreen/<screen>.
//
// With $TAMBREL_BENCH_SHOTS naming a folder, each screen's frame is written there as <screen>.png,
// for a person to check that the case draws the screen it names.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/sling/SlingController.h"
#include "actiongames/tilematch/Controller.h"
#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/PlayerPrefs.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "rewards/LevelCompletePopup.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/KitchenContent.h"
#include "teashop/LevelController.h"
#include "wordgames/wordconnect/GameController.h"

namespace {

using bench::BenchGame;
using bench::Player;

constexpr const char* kCards = "HubCanvas/Screens/GameSelector/Cards/";

// Why a screen was not reached (empty: it was).
using Reached = std::string;

bool Shown(const std::string& path) {
    auto* go = testing_support::UiDriver::Find(path);
    return go && go->activeInHierarchy();
}
std::string Scene() {
    return engine::SceneManager::GetActiveScene().name();
}
Reached Missing(const std::string& what) {
    return what + " (scene " + Scene() + "; " + testing_support::DrawnTextList() + ")";
}

// The hub of a player through onboarding, with the map's welcomes of its places done.
Reached Hub(BenchGame& game) {
    if (game.StepToHub() < 0) return Missing("the hub");
    testing_support::SkipMapPresentations();
    return {};
}

Reached TapText(BenchGame& game, const std::string& text, double settle) {
    if (!game.TapText(text)) return Missing("no text \"" + text + "\" to tap");
    game.StepSeconds(settle);
    return {};
}
Reached Tap(BenchGame& game, const std::string& path, double settle) {
    if (!game.ui().Tap(path)) return Missing("nothing to tap at " + path);
    game.StepSeconds(settle);
    return {};
}
// Drags the map by `by` until the object at `path` takes a tap, then taps it.
Reached DragToAndTap(BenchGame& game, const std::string& path, engine::Vec2 from, engine::Vec2 to,
                     double settle) {
    for (int drag = 0; drag < 6 && !game.ui().IsTappable(path); ++drag) {
        game.host().Drag(from, to, 10);
        game.StepSeconds(0.5);
    }
    return Tap(game, path, settle);
}

// A place on the map, then the play button of one of the selector's cards.
Reached Card(BenchGame& game, const std::string& place, const std::string& card, const char* scene) {
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = TapText(game, place, 1); !r.empty()) return r;
    if (auto r = Tap(game, kCards + card + "/Play", 3); !r.empty()) return r;
    if (Scene() != scene) return Missing(std::string("the scene ") + scene);
    return {};
}

Reached Title(BenchGame& game) {
    for (int frame = 0; frame < 3600 && Scene() != Nilo::Config::Scenes::titleScene; ++frame)
        game.host().Step(BenchGame::kFrame);
    game.host().StepFrames(2, BenchGame::kFrame);
    return Scene() == Nilo::Config::Scenes::titleScene ? Reached{} : Missing("the title");
}
Reached TitleFading(BenchGame& game) {
    auto fading = [] {
        auto fader = Nilo::TransitionController::inst;
        return fader && fader->_Fade && fader->_Fade->gameObject()->activeInHierarchy() &&
               fader->_Fade->alpha() >= 0.5f;
    };
    if (!game.StepUntil(fading, 60)) return Missing("the fade from the title");
    game.host().StepFrames(2, BenchGame::kFrame);
    return {};
}
Reached HubNameStep(BenchGame& game) {
    if (game.StepToHub() < 0) return Missing("the hub");
    game.StepSeconds(1);
    return {};
}
Reached GameSelector(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    return TapText(game, "School", 1);
}
Reached WordConnect(BenchGame& game) {
    return Card(game, "School", "Words/WordPuzzles", Nilo::Config::Scenes::wordScene);
}
Reached WordSearch(BenchGame& game) {
    return Card(game, "School", "Words/WordSearch", Nilo::Config::Scenes::wordScene);
}
Reached DailyPhrase(BenchGame& game) {
    if (auto r = Card(game, "School", "Words/DailyPhrase", Nilo::Config::Scenes::wordScene); !r.empty())
        return r;
    return TapText(game, "Start", 0.5);  // past the first phrase's tutorial panel
}
// The level-complete popup as the word game opens it over its level when the level is won.
Reached LevelComplete(BenchGame& game) {
    if (auto r = WordConnect(game); !r.empty()) return r;
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::WordPuzzles, 1);
    auto controller = WordConnect::GameController::Instance();
    if (!controller || !WordConnect::LevelCompletePopup::Open(controller->gameObject()->parent(), 1,
                                                              Nilo::Enums::MainGames::WordPuzzles))
        return Missing("the level-complete popup");
    game.StepSeconds(3.5);  // the wheel up and spinning
    return {};
}
// A day of the tea shop with a customer at the counter waiting for an order.
Reached TeaShop(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    for (const auto& lesson : Nilo::KitchenContent::Lessons())
        engine::PlayerPrefs::SetInt("boba_" + lesson.id, 1);
    if (auto r = TapText(game, "Tea Shop", 1); !r.empty()) return r;
    if (auto r = Tap(game, std::string(kCards) + "Kitchen/VodirivAdiro_Boba/Play", 0.5); !r.empty()) return r;
    if (auto r = TapText(game, "Start", 0.2); !r.empty()) return r;
    if (game.TapText("Okay")) game.StepSeconds(0.2);  // the first day's welcome
    auto waiting = [] {
        auto manager = Nilo::CustomerManager::Instance();
        if (!manager) return false;
        for (auto* customer : manager->GetAllCustomerObjects())
            if (customer->IsWaiting() && customer->IsSpeechBubbleActive()) return true;
        return false;
    };
    if (!game.StepUntil(waiting, 30)) return Missing("a waiting customer");
    return {};
}
Reached FrogSling(BenchGame& game) {
    if (auto r = Card(game, "Tea Shop", "Kitchen/FrogSling", Nilo::Config::Scenes::slingScene); !r.empty())
        return r;
    auto attached = [] {
        auto* frog = engine::FindObjectOfType<Nilo::BonusGame::Sling::SlingController>(true);
        return frog && frog->attached;
    };
    return game.StepUntil(attached, 5) ? Reached{} : Missing("the frog on its flower");
}
Reached LilypadJump(BenchGame& game) {
    if (auto r = Card(game, "Frog Pond", "Frog/LilypadJump", Nilo::Config::Scenes::lilypadScene); !r.empty())
        return r;
    auto built = [] {
        auto* builder = engine::FindObjectOfType<Games::Lilypad::LevelSpawner>(true);
        return builder && builder->finishedSpawning;
    };
    if (!game.StepUntil(built, 3)) return Missing("the pads");
    game.StepSeconds(1);
    return {};
}
// The board in play, past the guide and the countdown.
Reached TileMatch(BenchGame& game) {
    if (auto r = Card(game, "Frog Pond", "Frog/TileMatch", Nilo::Config::Scenes::tileMatchScene); !r.empty())
        return r;
    if (auto r = Tap(game, "TileMatchCanvas/Guide/Frame/Play", 0); !r.empty()) return r;
    using Nilo::BonusGames::TileMatch::Controller;
    return game.StepUntil([] { return Controller::inst && Controller::inst->started; }, 8)
               ? Reached{}
               : Missing("the tile game started");
}
// The lucky box full after `opened` boxes, opened from its hub button: the capsule machine before
// its spin.
Reached OpenCapsuleMachine(BenchGame& game, int opened) {
    if (auto r = Hub(game); !r.empty()) return r;
    auto& box = Nilo::App::m_PlayerProfile->_LuckyBox;
    box.Opened = opened;
    box.Count = box.Cadence();
    auto* button = testing_support::UiDriver::Find("HubCanvas/Main/Safe/LuckyBox");
    if (!button) return Missing("the lucky box button");
    button->SetActive(false);
    button->SetActive(true);
    game.host().Step(BenchGame::kFrame);
    if (auto r = Tap(game, "HubCanvas/Main/Safe/LuckyBox", 3.5); !r.empty()) return r;
    return Shown("HubCanvas/Gachapon") ? Reached{} : Missing("the capsule machine");
}
Reached CapsuleMachine(BenchGame& game) {
    return OpenCapsuleMachine(game, 0);
}
// The prize game of the box after `kOpened` boxes (the script's order: the lucky box, the lucky
// spin, the balloons, the grass belt, the wishing tree, scratch and win), just begun.
template <int kOpened>
Reached PrizeGame(BenchGame& game) {
    if (auto r = OpenCapsuleMachine(game, kOpened); !r.empty()) return r;
    if (auto r = TapText(game, "Spin", 0); !r.empty()) return r;
    if (!game.StepUntil([] { return Shown("HubCanvas/Gachapon/Play"); }, 6))
        return Missing("the capsule out");
    game.StepSeconds(0.5);
    return TapText(game, "Play", 1);
}
// The prize-won screen at the end of the lucky spin.
Reached PrizeWon(BenchGame& game) {
    if (auto r = PrizeGame<1>(game); !r.empty()) return r;
    for (int spin = 0; spin < 3; ++spin)
        if (auto r = Tap(game, "HubCanvas/LuckySpinGame/Spin", 2.3); !r.empty()) return r;
    if (!game.StepUntil([] { return Shown("HubCanvas/GachaWin"); }, 6))
        return Missing("the prize-won screen");
    game.StepSeconds(1);
    return {};
}
Reached ClawMachine(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = Tap(game, "Map/MapCanvas/ClawMachine/Building", 1); !r.empty()) return r;
    return Shown("HubCanvas/Screens/ClawMachine") ? Reached{} : Missing("the claw machine");
}
// The closet stands below the first view: the map is dragged up to it.
Reached Closet(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = DragToAndTap(game, "Map/MapCanvas/Closet/Building", {1000, 650}, {700, 250}, 1); !r.empty())
        return r;
    return Shown("HubCanvas/Screens/Closet") ? Reached{} : Missing("the closet");
}
// The garden, its lesson in clovers had on an earlier day, with clovers enough for the cheapest
// flowers (so its decorate button opens the decoration shop).
Reached Garden(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    Nilo::App::m_PlayerProfile->_CloverTutorial = true;
    Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Nilo::Enums::Currency::CLOVER, 60, false);
    game.Restart();
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = Tap(game, "Map/MapCanvas/Garden/Building", 2.5); !r.empty()) return r;
    return testing_support::UiDriver::Find("DecorationCanvas") ? Reached{} : Missing("the garden");
}
Reached GardenDecorate(BenchGame& game) {
    if (auto r = Garden(game); !r.empty()) return r;
    return Tap(game, "DecorationCanvas/Decorate", 1);
}
// The library opens for a player with a pencil, from the next start on. It stands to the right of
// the first view: the map is dragged to it.
Reached Storybooks(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Nilo::Enums::Currency::PENCIL, 2, false);
    game.Restart();
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = DragToAndTap(game, "Map/MapCanvas/Library/Building", {1000, 360}, {500, 360}, 1.5);
        !r.empty())
        return r;
    return Shown("HubCanvas/Screens/Collections") ? Reached{} : Missing("the storybook shelf");
}
Reached StorybookPage(BenchGame& game) {
    if (auto r = Storybooks(game); !r.empty()) return r;
    // The first book, at its first page to draw.
    if (auto r = Tap(game, "HubCanvas/Screens/Collections/Shelf/Covers/Cover1/Open", 0.3); !r.empty())
        return r;
    return Tap(game, "HubCanvas/Screens/Collections/BigCollection/Next", 1);
}
// The studio opens for a player with eighteen songs, from the next start on.
Reached SongStudio(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    auto& owned = Nilo::App::m_PlayerProfile->_SongsOwned;
    for (const auto& song : Nilo::SongsManager::Instance()->_AllItems)
        if (owned.size() < 18 && std::find(owned.begin(), owned.end(), song->Id) == owned.end())
            owned.push_back(song->Id);
    game.Restart();
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = Tap(game, "Map/MapCanvas/Studio/Building", 1); !r.empty()) return r;
    return Shown("HubCanvas/Screens/Studio") ? Reached{} : Missing("the studio");
}
Reached Settings(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    return Tap(game, "HubCanvas/Main/Safe/SettingsButton", 0.8);
}
Reached Shop(BenchGame& game) {
    if (auto r = Hub(game); !r.empty()) return r;
    if (auto r = Tap(game, "HubCanvas/Main/Safe/Shop", 0.8); !r.empty()) return r;
    return Shown("HubCanvas/Screens/Shop") ? Reached{} : Missing("the shop");
}

struct Screen {
    const char* name;
    Player player;
    Reached (*reach)(BenchGame&);
};

const Screen kScreens[] = {
    {"title", Player::New, Title},
    {"title-fading", Player::New, TitleFading},
    {"hub-name-step", Player::New, HubNameStep},
    {"hub", Player::Onboarded, Hub},
    {"game-selector", Player::Onboarded, GameSelector},
    {"word-connect", Player::Onboarded, WordConnect},
    {"word-search", Player::Onboarded, WordSearch},
    {"daily-phrase", Player::Onboarded, DailyPhrase},
    {"level-complete", Player::Onboarded, LevelComplete},
    {"tea-shop-serving", Player::Onboarded, TeaShop},
    {"frog-sling", Player::Onboarded, FrogSling},
    {"lilypad-jump", Player::Onboarded, LilypadJump},
    {"tile-match", Player::Onboarded, TileMatch},
    {"capsule-machine", Player::Onboarded, CapsuleMachine},
    {"prize-lucky-box", Player::Onboarded, PrizeGame<0>},
    {"prize-lucky-spin", Player::Onboarded, PrizeGame<1>},
    {"prize-balloon-pop", Player::Onboarded, PrizeGame<2>},
    {"prize-grass-belt", Player::Onboarded, PrizeGame<3>},
    {"prize-wishing-tree", Player::Onboarded, PrizeGame<4>},
    {"prize-scratch-and-win", Player::Onboarded, PrizeGame<5>},
    {"prize-won", Player::Onboarded, PrizeWon},
    {"claw-machine", Player::Onboarded, ClawMachine},
    {"closet", Player::Onboarded, Closet},
    {"garden", Player::Onboarded, Garden},
    {"garden-decorate", Player::Onboarded, GardenDecorate},
    {"storybooks", Player::Onboarded, Storybooks},
    {"storybook-page", Player::Onboarded, StorybookPage},
    {"song-studio", Player::Onboarded, SongStudio},
    {"settings", Player::Onboarded, Settings},
    {"shop", Player::Onboarded, Shop},
};

void DrawScreen(benchmark::State& state, const Screen& screen) {
    BenchGame game(screen.player);
    if (Reached problem = screen.reach(game); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    game.host().StepFrames(3, BenchGame::kFrame);
    engine::OffscreenTarget offscreen(1280, 720);
    auto& renderer = game.host().engine().Module<engine::RenderModule>();
    // The first frame draws every picture from its SVG; the screen's steady frames come after.
    renderer.Draw(offscreen.target());
    if (const char* dir = std::getenv("TAMBREL_BENCH_SHOTS"))
        game.host().RenderFrame().WritePng(std::string(dir) + "/" + screen.name + ".png");
    for (auto _ : state) {
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
    state.counters["uiItems"] = renderer.lastFrame().uiItems;
    state.counters["worldRenderers"] = renderer.lastFrame().renderers;
}

const bool kRegistered = [] {
    for (const Screen& screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_DrawScreen/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { DrawScreen(state, screen); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
