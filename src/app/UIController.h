#pragma once

#include <functional>
#include <string>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/system/StaticResets.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

class UIActivator;

// The moves between the hub and the game scenes: the word and decoration scenes load over the
// hub behind the fader; every way back to the map or the game selector passes the quick
// transition, unloads the game scene and puts the time scale back to 1. It also restores the hub
// view when a full-screen screen closes over the map, and makes the run-time screens that the
// full-screen state stack must know of.
class UIController : public SingletonComponent<UIController> {
public:
    // A run-time screen was made, in this game state; raised before CreateUIPrefab returns.
    static inline engine::Event<UIActivator*, Enums::GameState> OnUIPrefabCreated;
    static inline engine::Event<UIActivator*> OnUIPrefabDestroyed;

    // True when a level is left to play; otherwise the check-back-later popup shows.
    bool PlayWordPuzzles();
    bool PlayWordSearch();
    bool PlayDailyPhrase();

    // One of the three word games, over the hub. Any other game does nothing.
    void GotoWordScene(Enums::MainGames type);
    // The same from a button that knows its game by number.
    void GotoWordSceneBtn(int type) { GotoWordScene(static_cast<Enums::MainGames>(type)); }
    void GotoDecorationScene(Enums::WorldScene world);
    // The decorated place's edit mode on or off.
    void EditMode();
    // A game that lives in a scene of its own (frog sling, lilypad jump), loaded over the hub.
    void LoadMainGame(const std::string& scene);
    // The level-complete popup and a tea-shop level go, and the main UI comes back.
    void CloseWordScene();

    // Back to the hub map (from a game scene behind the quick transition); then the callback.
    void LoadMap(std::function<void()> callback = {});
    // Back from a game scene to the game selector; nothing while the hub is the active scene.
    void LoadMapGameSelector();
    void BackToGameSelector();
    // Restores the hub view over a closed full-screen screen; nothing while the map shows.
    void GotoDecroationScene();
    void OpenGameSelector();
    void CloseAllFullscreens();

    // An instance of the screen's template (under `parent` when given) that the full-screen state
    // stack knows of before it is returned.
    engine::GameObject* CreateUIPrefab(const UIActivator& screen, Enums::GameState state,
                                       engine::RectTransform* parent = nullptr);
    // The same from a builder, which must put a UIActivator on the object it makes.
    engine::GameObject* CreateUIPrefab(const engine::Prefab& screen, Enums::GameState state,
                                       engine::RectTransform* parent = nullptr);
    void DestroyUIPrefab(UIActivator* screen);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    // The hub's way back from a game scene (unloaded when `unload`), up to where the map and the
    // selector part.
    static void LeaveGameScene(bool unload);
    engine::GameObject* Register(engine::GameObject* instance, Enums::GameState state);
};

}  // namespace Nilo
