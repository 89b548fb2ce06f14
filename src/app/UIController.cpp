/*
 * Moves the player between the hub's map, the game selector and the game scenes loaded on top of
 * the hub. On the way out, TransitionController loads the scene additively and runs a step that
 * hides the hub once the overlay is opaque. On the way back, LeaveGameScene unloads the active
 * scene and reopens the hub's UI, normally behind a quick transition. Both directions work on the
 * objects listed in ReferenceHolder, and steps that run later check again that it still exists.
 * Screens made at run time are also created and destroyed here, with an event for each registered
 * one.
 */
#include "app/UIController.h"

#include <string>
#include <utility>

#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "app/UIActivator.h"
#include "hub/map/MapDragCamera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "player/GameLevelController.h"
#include "teashop/LevelController.h"
#include "ui/AnimationParent.h"
#include "wardrobe/decoration/DecorationController.h"

namespace Nilo {

using namespace engine;

namespace {
// The tea-shop day runs on the hub's own canvas: leaving for the map or a game ends it.
void DestroyTeaShopLevel() {
    if (auto day = LevelController::Instance()) Destroy(day->gameObject());
}

// An unset or destroyed object is skipped, so callers can pass registry entries without checking
// them.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Ref<ReferenceHolder> Registry() {
    auto registry = ReferenceHolder::Instance();
    if (!registry) Log::Error("UIController: there is no hub UI registry");
    return registry;
}

// True when the game has a level left; otherwise the player is told to check back later.
bool LevelLeft(Enums::MainGames game, std::string_view descKey, std::string analyticsName) {
    if (!GameLevelController::IsLastLevelCompleted(game)) return true;
    if (auto registry = Registry())
        registry->OpenGenericPopup("check_back_later_title", descKey, "generic_okay",
                                   std::move(analyticsName), nullptr, false);
    return false;
}

// The hub map's camera, back on after a game scene turned it off, following the player again.
void MapCameraOn() {
    auto camera = MapDragCamera::Instance();
    if (!camera) return;
    camera->gameObject()->SetActive(true);
    camera->SetEnabled(true);
}

// Undoes what GotoWordScene, GotoDecorationScene and LoadMainGame switch on, without needing to
// know which of them ran.
void SwitchOffGameControllers(ReferenceHolder& registry) {
    SetShown(registry._MinigameController, false);
    SetShown(registry._WordController, false);
    SetShown(registry._DecorationController, false);
}

// Behind the quick transition when there is a fader; at once (and said so) without one, so that
// the player is never left in a game scene.
void BehindQuickTransition(std::function<void()> steps) {
    if (TransitionController::inst) {
        TransitionController::inst->ShowQuickTransition(std::move(steps));
        return;
    }
    Log::Warning("UIController: no scene fader; the hub comes back without a transition");
    steps();
}

}  // namespace

void UIController::ResetStatics() {
    OnUIPrefabCreated.Clear();
    OnUIPrefabDestroyed.Clear();
}

// Starts no game: true means a level is left, false that the player has been sent to the
// check-back-later popup where the registry exists. GotoWordScene acts on the answer.
bool UIController::PlayWordPuzzles() {
    return LevelLeft(Enums::MainGames::WordPuzzles, "check_back_later_word_puzzles_desc",
                     "no_level_word_puzzle");
}

bool UIController::PlayWordSearch() {
    return LevelLeft(Enums::MainGames::WordSearch, "check_back_later_word_search_desc",
                     "no_level_word_search");
}

bool UIController::PlayDailyPhrase() {
    return LevelLeft(Enums::MainGames::DailyPhrase, "check_back_later_daily_phrase_desc",
                     "no_level_daily_phrase");
}

void UIController::GotoWordScene(Enums::MainGames type) {
    AudioListener::SetVolume(1);
    bool levelLeft = false;
    switch (type) {
        case Enums::MainGames::WordPuzzles:
            levelLeft = PlayWordPuzzles();
            break;
        case Enums::MainGames::WordSearch:
            levelLeft = PlayWordSearch();
            break;
        case Enums::MainGames::DailyPhrase:
            levelLeft = PlayDailyPhrase();
            break;
        default:
            break;
    }
    if (!levelLeft) return;
    auto registry = Registry();
    if (!registry) return;
    // Nothing changes unless the scene can load: a game set without its scene would leave the
    // hub believing a word game runs.
    if (!TransitionController::inst) {
        Log::Error("UIController: no scene fader; the word scene was not loaded");
        return;
    }
    // The chosen game and its controller are set before the load begins, so both are in place when
    // the word scene comes up.
    registry->_CurrentWordGame = type;
    SetShown(registry->_WordController, true);
    // This step runs when the fade-in ends, about 0.75 s later, so the captured registry is tested
    // again before use.
    TransitionController::inst->LoadSceneAdditive(Config::Scenes::wordScene, [registry] {
        if (!registry) return;
        registry->Status(false);
        // Hiding the selector makes the hub home, which shows the map; the map stays away while
        // the game is on, so no arrival (and no presentation) runs behind it.
        SetShown(registry->_GameSelector, false);
        SetShown(registry->_Map, false);
        registry->CloseMainUI(true);
    });
}

// Unlike the word games, this asks for no remaining level. The world is recorded before the load
// begins, so it is known when the scene comes up.
void UIController::GotoDecorationScene(Enums::WorldScene world) {
    AudioListener::SetVolume(1);
    auto registry = Registry();
    if (!registry) return;
    if (!TransitionController::inst) {
        Log::Error("UIController: no scene fader; the decoration scene was not loaded");
        return;
    }
    registry->_CurrentWorldScene = world;
    SetShown(registry->_DecorationController, true);
    TransitionController::inst->LoadSceneAdditive(Config::Scenes::menuScene, [registry] {
        if (!registry) return;
        registry->Status(false);
        registry->CloseMainUI(true);
        SetShown(registry->_Map, false);
    });
}

void UIController::EditMode() {
    if (auto controller = DecorationController::inst) controller->DecorationMode();
}

// Takes any scene name; TransitionController refuses one that is not registered.
void UIController::LoadMainGame(const std::string& scene) {
    auto registry = Registry();
    if (!registry || !TransitionController::inst) return;
    AudioListener::SetVolume(1);
    SetShown(registry->_MinigameController, true);
    TransitionController::inst->LoadSceneAdditive(scene, [registry] {
        if (!registry) return;
        registry->Status(false);
        registry->CloseMainUI(true);
        // The game draws its own world through its own camera; the hub's pictures must not lie
        // over it. The selector goes first: hiding it makes the hub home again, which shows the
        // map.
        SetShown(registry->_GameSelector, false);
        SetShown(registry->_Map, false);
        // Switches off the camera's whole object; MapCameraOn turns both the object and the
        // component on again on the way back.
        if (auto camera = MapDragCamera::Instance()) camera->gameObject()->SetActive(false);
    });
}

// Clears what a finished level left on the hub and reopens the main UI. The scene stays loaded:
// unloading belongs to LeaveGameScene.
void UIController::CloseWordScene() {
    auto registry = Registry();
    if (!registry) return;
    if (registry->_LevelCompletePopupObj) Destroy(registry->_LevelCompletePopupObj.get());
    DestroyTeaShopLevel();
    registry->OpenMainUI();
}

// Pass unload only while a game scene is on top. An additive load makes its scene the active one,
// so the active scene is then the game; on the map it would be the hub itself. The time scale is
// restored first, so the game is not left paused when the registry is missing.
void UIController::LeaveGameScene(bool unload) {
    Time::SetTimeScale(1);
    if (unload) SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
    auto registry = Registry();
    if (!registry) return;
    SwitchOffGameControllers(*registry);
    registry->Status(true);
    registry->OpenMainUI();
}

void UIController::LoadMap(std::function<void()> callback) {
    // Whether to unload is decided now, not when the steps run. Called on the map it is false and
    // the steps run at once; called from a game scene it is true and they wait for the overlay.
    auto steps = [self = Ref<UIController>(this), callback = std::move(callback),
                  unload = TransitionController::LoadedScene() != Config::Scenes::mapScene] {
        LeaveGameScene(unload);
        MapCameraOn();
        if (auto registry = ReferenceHolder::Instance()) SetShown(registry->_Map, true);
        // The map and the callback do not depend on this controller still existing; closing the
        // screens does.
        if (self) self->CloseAllFullscreens();
        if (callback) callback();
    };
    if (TransitionController::LoadedScene() == Config::Scenes::mapScene)
        steps();
    else
        BehindQuickTransition(std::move(steps));
}

// On the map this does nothing, which is what makes the unconditional unload in the step below
// valid.
void UIController::LoadMapGameSelector() {
    if (TransitionController::LoadedScene() == Config::Scenes::mapScene) return;
    BehindQuickTransition([self = Ref<UIController>(this)] {
        LeaveGameScene(true);
        if (self) self->BackToGameSelector();
    });
}

// Expects the game scene to be on its way out already, as LoadMapGameSelector arranges, since it
// unloads nothing. Time scale and volume are restored even without a registry.
void UIController::BackToGameSelector() {
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    auto registry = Registry();
    if (!registry) return;
    MapCameraOn();
    SetShown(registry->_GameSelector, true);
    SwitchOffGameControllers(*registry);
    // Hidden after the selector is shown, so the selector stands alone; closing the selector makes
    // the hub home again, which brings the map back.
    SetShown(registry->_Map, false);
    registry->Status(true);
}

// Brings back the hub's map by switching objects, without loading or unloading a scene. When the
// map is already visible it returns early and leaves popup, tea-shop day and selector as they are.
void UIController::GotoDecroationScene() {
    auto registry = ReferenceHolder::Instance();
    if (!registry || (registry->_Map && registry->_Map->activeInHierarchy())) return;
    AudioListener::SetVolume(1);
    if (registry->_LevelCompletePopupObj) Destroy(registry->_LevelCompletePopupObj.get());
    DestroyTeaShopLevel();
    SetShown(registry->_GameSelector, false);
    SetShown(registry->_Map, true);
    registry->Status(true);
    MapCameraOn();
}

// When the map is already showing, the first call changes nothing and the selector simply opens.
// The map stays on beneath it, unlike in BackToGameSelector.
void UIController::OpenGameSelector() {
    GotoDecroationScene();
    if (auto registry = Registry()) SetShown(registry->_GameSelector, true);
}

// Closes the hub's own full-screen views and ends a tea-shop day, which runs on the hub's canvas
// and would otherwise remain.
void UIController::CloseAllFullscreens() {
    auto registry = Registry();
    if (!registry) return;
    SetShown(registry->_GameSelector, false);
    SetShown(registry->_IAPShop, false);
    SetShown(registry->_Closet, false);
    SetShown(registry->_Collections, false);
    DestroyTeaShopLevel();
    // The song selection may name a separate object to switch off; when it names none, its own
    // object is switched off instead.
    if (auto& songSelect = registry->_SongSelectAnimation)
        SetShown(songSelect->_ObjToDeactivate ? songSelect->_ObjToDeactivate
                                              : Ref<GameObject>(songSelect->gameObject()),
                 false);
}

// Copies an existing screen and then moves the copy under the parent; the overload below
// instantiates a prefab directly under it. Both finish in Register.
GameObject* UIController::CreateUIPrefab(const UIActivator& screen, Enums::GameState state,
                                         RectTransform* parent) {
    GameObject* instance = Instantiate(screen.gameObject());
    if (instance && parent) RectTransform::Of(instance)->SetParent(parent->gameObject());
    return Register(instance, state);
}

GameObject* UIController::CreateUIPrefab(const Prefab& screen, Enums::GameState state,
                                         RectTransform* parent) {
    return Register(screen ? Instantiate(screen, parent ? parent->gameObject() : nullptr) : nullptr, state);
}

// A screen without a UIActivator is still returned to the caller, but no event is raised for it,
// since listeners are handed the activator. A failed instantiation takes the same path and returns
// null.
GameObject* UIController::Register(GameObject* instance, Enums::GameState state) {
    auto* activator = instance ? instance->GetComponent<UIActivator>() : nullptr;
    if (!activator) {
        Log::Error("UIController: a run-time screen has no UIActivator; the hub's state will not follow it");
        return instance;
    }
    OnUIPrefabCreated.Raise(activator, state);
    return instance;
}

// A null screen is ignored and raises no event. Otherwise Destroy is called on the screen's whole
// object, not just its activator, before listeners are told.
void UIController::DestroyUIPrefab(UIActivator* screen) {
    if (!screen) return;
    Destroy(screen->gameObject());
    OnUIPrefabDestroyed.Raise(screen);
}

}  // namespace Nilo
