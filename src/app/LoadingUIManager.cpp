#include "app/LoadingUIManager.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

namespace {
// Above the popups and the scene fader.
constexpr int kSortingOrder = 1000;
}  // namespace

LoadingUIManager* LoadingUIManager::Create() {
    engine::BuildScope scope;
    auto* root = engine::RectTransform::Create("LoadingUIManager", nullptr);
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    // Enabled by the manager when it wakes, so the overlay never flashes before it is hidden.
    canvas->SetEnabled(false);

    auto* backdrop = engine::RectTransform::Create("Backdrop", root->gameObject());
    backdrop->Stretch();
    // Opaque enough to read as "wait", and a raycast target, so nothing behind it takes taps.
    backdrop->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.75f));

    auto* description = engine::RectTransform::Create("Description", root->gameObject());
    description->SetSizeDelta({900, 120});
    auto* text = description->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(48);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    auto* manager = root->gameObject()->AddComponent<LoadingUIManager>();
    manager->_Description = text;
    return manager;
}

void LoadingUIManager::Awake() {
    SetInstance(this);
    engine::DontDestroyOnLoad(gameObject());
    gameObject()->SetActive(false);
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

void LoadingUIManager::Open(std::string_view key) {
    if (_Description) LocalizationExtensions::SetLocalizedText(*_Description, key);
    gameObject()->SetActive(true);
}

void LoadingUIManager::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Nilo
