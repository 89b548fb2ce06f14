#include "app/GameSetup.h"

#include "actiongames/lilypad/LilypadScene.h"
#include "actiongames/sling/SlingScene.h"
#include "actiongames/tilematch/TileMatchScene.h"
#include "app/BootScene.h"
#include "app/Config.h"
#include "app/TitleAnimation.h"
#include "hub/MapScene.h"
#include "platform/engine/Scene.h"
#include "wordgames/WordScene.h"

namespace Nilo {

void GameSetup::RegisterScenes() {
    using engine::SceneManager;
    // Build order is the build index: the boot scene must be 0 and the title 1.
    SceneManager::Register("Boot", &BootScene::Build);
    SceneManager::Register(Config::Scenes::titleScene, &TitleAnimation::Build);
    SceneManager::Register(Config::Scenes::mapScene, &MapScene::Build);
    SceneManager::Register(Config::Scenes::wordScene, &WordScene::Build);
    SceneManager::Register(Config::Scenes::slingScene, &Games::Sling::SlingScene::Build);
    SceneManager::Register(Config::Scenes::tileMatchScene, &BonusGames::TileMatch::TileMatchScene::Build);
    SceneManager::Register(Config::Scenes::lilypadScene, &Games::Lilypad::LilypadScene::Build);
    // The other game scenes load over the hub; their builders come with their games.
    for (const char* game : {Config::Scenes::menuScene}) SceneManager::Register(game, [](engine::Scene) {});
}

std::string GameSetup::FirstScene() {
    return "Boot";
}

void GameSetup::ChooseFrameRate(int fps) {
    TitleAnimation::chosenFrameRate = fps;
}

}  // namespace Nilo
