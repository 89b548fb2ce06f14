#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "teashop/ContainerType.h"
#include "teashop/IDroppable.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// The bin: a thrown item flies over its rim and in, the lid nods, and the day counts the waste.
class BinDroppable : public engine::Component, public IDroppable {
public:
    bool activeThrowing = false;
    engine::Ref<engine::RectTransform> point1, point2;
    engine::Ref<engine::RectTransform> lid;

    void OnObjectDropped(engine::GameObject& dropped) override;
    bool IsValidMove(engine::GameObject&) override { return true; }
    bool Accepts(ContainerType) override { return true; }
    void DoTrash(ContainerType type, engine::RectTransform& item, float speed);
};

}  // namespace Nilo
