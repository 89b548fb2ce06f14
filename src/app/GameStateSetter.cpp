#include "app/GameStateSetter.h"

#include <algorithm>

#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "app/UIController.h"

namespace Nilo {

namespace {
// Shown, and not on its way out: a screen being destroyed is still active while it is disabled.
bool IsVisible(const engine::Ref<UIActivator>& screen) {
    return screen && screen->isActiveAndEnabled() && screen->gameObject()->activeInHierarchy();
}
}  // namespace

void GameStateSetter::OnEnable() {
    created_ = UIController::OnUIPrefabCreated.Subscribe(
        [this](UIActivator* instance, Enums::GameState state) { AddUIPrefabToHierarchy(instance, state); });
    destroyed_ = UIController::OnUIPrefabDestroyed.Subscribe(
        [this](UIActivator* instance) { RemoveUIPrefabFromHierarchy(instance); });
    for (auto& element : uiHierarchy) Listen(element);
}

void GameStateSetter::OnDisable() {
    created_.Reset();
    destroyed_.Reset();
    if (ReferenceHolder::isQuitting) return;
    for (auto& element : uiHierarchy) StopListening(element);
}

void GameStateSetter::Listen(UIHierarchyElement& element) {
    UIActivator* screen = element.uiObject.get();
    if (!screen || element.toggled) return;
    element.toggled = screen->OnUIToggled.AddListener(*this, [this] { CheckActiveUIAndSetGameState(); });
    element.destroyed =
        screen->OnUIDestroyed.AddListener(*this, [this, gone = engine::Ref<UIActivator>(screen)] {
            // A screen gone without DestroyUIPrefab must not keep its place; the state moves on now,
            // whether or not the screen announces its hiding.
            if (Remove(gone.get())) CheckActiveUIAndSetGameState();
        });
}

void GameStateSetter::StopListening(UIHierarchyElement& element) {
    if (UIActivator* screen = element.uiObject.get()) {
        screen->OnUIToggled.RemoveListener(element.toggled);
        screen->OnUIDestroyed.RemoveListener(element.destroyed);
    }
    element.toggled = element.destroyed = 0;
}

void GameStateSetter::AddUIPrefabToHierarchy(UIActivator* instance, Enums::GameState state) {
    if (!instance) return;
    Listen(uiHierarchy.emplace_back(UIHierarchyElement{instance, state}));
    // The screen was shown while it was made, before it had its entry.
    CheckActiveUIAndSetGameState();
}

void GameStateSetter::RemoveUIPrefabFromHierarchy(UIActivator* instance) {
    Remove(instance);
}

bool GameStateSetter::Remove(const UIActivator* instance) {
    auto it =
        std::ranges::find_if(uiHierarchy, [instance](const auto& e) { return e.uiObject.get() == instance; });
    if (it == uiHierarchy.end()) return false;
    StopListening(*it);
    uiHierarchy.erase(it);
    return true;
}

void GameStateSetter::CheckActiveUIAndSetGameState() {
    if (ReferenceHolder::isQuitting) return;
    auto registry = ReferenceHolder::Instance();
    if (!registry) return;
    for (auto it = uiHierarchy.rbegin(); it != uiHierarchy.rend(); ++it)
        if (IsVisible(it->uiObject)) {
            registry->SetState(it->gameState);
            return;
        }
    registry->SetState(uiHierarchy.empty() ? Enums::GameState::Home : uiHierarchy.front().gameState);
}

}  // namespace Nilo
