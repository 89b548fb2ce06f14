#pragma once

#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvent.h"

namespace Nilo {

class UIActivator;

// The hub's stack of full-screen screens, bottom first, each with the game state it puts the
// hub in. Whenever one is shown or hidden the topmost visible screen decides the state, which it
// hands to the hub registry (which hides or restores the map); with none visible the bottom
// entry's state holds. Run-time screens are pushed on top as they are made and leave the stack
// when they are destroyed, however that happens.
class GameStateSetter : public engine::Component {
public:
    struct UIHierarchyElement {
        engine::Ref<UIActivator> uiObject;
        Enums::GameState gameState = Enums::GameState::Home;

        // Our listeners on the screen's notices, while we listen.
        engine::UiEvent<>::ListenerId toggled = 0;
        engine::UiEvent<>::ListenerId destroyed = 0;
    };

    // Authored with the hub, beginning with the base entry (the home state).
    std::vector<UIHierarchyElement> uiHierarchy;

    void AddUIPrefabToHierarchy(UIActivator* instance, Enums::GameState state);
    // Drops the first entry of the screen; no check runs (the screen's own notices follow).
    void RemoveUIPrefabFromHierarchy(UIActivator* instance);
    void CheckActiveUIAndSetGameState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(UIHierarchyElement& element);
    static void StopListening(UIHierarchyElement& element);
    // Removes the entry; false when the screen has none.
    bool Remove(const UIActivator* instance);

    engine::Subscription created_;
    engine::Subscription destroyed_;
};

}  // namespace Nilo
