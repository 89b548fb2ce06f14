/*
 * Provides a base fixture that brings the hub scene up to the point where a player can act on it.
 * The constructor registers the scenes, puts the profiles and language in place, loads the map and
 * then fetches the registry and controller from it. Derived tests act through those references and
 * the UI driver, and use the small queries to see what is loaded or shown.
 */
#pragma once

#include <memory>
#include <string>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "app/UIController.h"
#include "hub/MapScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/Onboarded.h"
#include "support/UiDriver.h"

namespace testing_support {

// The game's hub scene loaded with its fader and texts, a fresh named profile, and empty game scenes
// that mark themselves, as a player reaches it after start-up.
class HubTest : public EngineTest {
protected:
    HubTest() {
        using namespace engine;
        SceneManager::Register("Boot", [](Scene) {});
        SceneManager::Register("Map", &Nilo::MapScene::Build);
        for (const char* game : {"Word", "Decoration"})
            SceneManager::Register(game, [game](Scene) { GameObject::Create(std::string(game) + "Board"); });
        // The profile must exist before PassOnboarding dereferences it, and it is ready before the
        // map is built.
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        PassOnboarding(*Nilo::App::m_PlayerProfile);
        Nilo::App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
        SceneManager::LoadScene("Map");
        Step();
        fader = Nilo::TransitionController::Create();
        Step();
        // Both lookups come after the map has been loaded and stepped, since the hub scene is what
        // supplies these instances.
        registry = Nilo::ReferenceHolder::Instance();
        controller = Nilo::UIController::Instance();
    }

    Nilo::PlayerProfile& profile() { return *Nilo::App::m_PlayerProfile; }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    // Counts instead of answering yes or no, so a test can also notice a scene loaded twice. Each
    // comparison adds 0 or 1.
    static int Loaded(const std::string& name) {
        int n = 0;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            n += engine::SceneManager::GetSceneAt(i).name() == name;
        return n;
    }
    // An empty reference counts as not shown, and an active object under an inactive parent does
    // too.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    bool MapShown() const { return Shown(registry->_Map); }
    bool HudShown() const { return Shown(registry->_Safe); }

    engine::Ref<Nilo::TransitionController> fader;
    engine::Ref<Nilo::ReferenceHolder> registry;
    engine::Ref<Nilo::UIController> controller;
    UiDriver ui{host()};
};

}  // namespace testing_support
