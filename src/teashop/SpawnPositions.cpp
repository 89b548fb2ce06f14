/*
 * Keeps a rect at the position that belongs to its container's current level: placed on enable,
 * then again whenever an upgrade of the same type is announced, until disabling drops the
 * subscription.
 */
#include "teashop/SpawnPositions.h"

#include "platform/engine/ui/RectTransform.h"
#include "teashop/CookingController.h"
#include "teashop/UpgradeManager.h"

namespace Games::Cooking {

void SpawnPositions::OnEnable() {
    Place();
    upgraded_ = Nilo::UpgradeManager::OnItemUpgraded.Subscribe(
        [this](Nilo::ContainerType type) { UpdatePosition(type); });
}

void SpawnPositions::OnDisable() {
    upgraded_ = {};
}

void SpawnPositions::UpdatePosition(Nilo::ContainerType type) {
    if (type == _Type) Place();
}

void SpawnPositions::Place() {
    // An empty list has no valid index, so the rect stays where it is.
    if (_SpawnPositions.empty()) return;
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!rect) return;
    const int level = Nilo::CookingController::LevelIndex(_Type, static_cast<int>(_SpawnPositions.size()));
    rect->SetAnchoredPosition(_SpawnPositions[static_cast<std::size_t>(level)]);
}

}  // namespace Games::Cooking
