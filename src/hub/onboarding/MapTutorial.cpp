/*
 * SetButton hangs the pointer on a button and listens for its tap, and Clicked then detaches the
 * listener, saves and destroys the pointer.
 */
#include "hub/onboarding/MapTutorial.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

using namespace engine;

void MapTutorial::SetButton(Button& button, std::function<void()> callback) {
    btn = &button;
    // The caller's step first, so that the save of the tap keeps what it changed.
    action = [this, callback = std::move(callback)] {
        if (callback) callback();
        Clicked();
    };
    gameObject()->SetParent(button.gameObject(), false);
    transform().localPosition = {};
    transform().localScale = {1, 1, 1};
    listener_ = button.onClick.AddListener(*this, [this] {
        if (action) action();
    });
    button.gameObject()->SetActive(true);
    button.SetInteractable(true);
}

void MapTutorial::Clicked() {
    // Only this pointer's own listener is removed, by its id, so the building's other click
    // handlers keep working after the pointer goes.
    if (btn) btn->onClick.RemoveListener(listener_);
    listener_ = 0;
    if (App::inst) App::SaveAllData(true, false);
    Destroy(gameObject());
}

}  // namespace Nilo
