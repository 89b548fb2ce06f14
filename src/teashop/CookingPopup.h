#pragma once

namespace engine {
class GameObject;
}

namespace Nilo {

// Opens the tea shop over the hub from the game selector.
class CookingPopup {
public:
    // The day screen for the current day, then the selector hidden behind it.
    static void CreateKitchen();
    // A new day screen, in the full-screen state of a game; null without the hub's registry.
    static engine::GameObject* CreateScreen();
};

}  // namespace Nilo
