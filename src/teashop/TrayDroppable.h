/*
 * Declares the tray's drop handling and the single reference that says whether a cup stands on it.
 */
#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "teashop/Cup.h"
#include "teashop/IDroppable.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// The tray: it takes one cup, and the ingredients for the cup on it.
class TrayDroppable : public SingletonComponent<TrayDroppable>, public IDroppable {
public:
    engine::Vec2 cupPosition{0, 40};
    engine::Ref<engine::RectTransform> pourLocation;
    engine::Ref<Cup> currentObject;

    void OnObjectDropped(engine::GameObject& dropped) override;
    bool IsValidMove(engine::GameObject& dropped) override;
    bool Accepts(ContainerType type) override;
    void HandleCupDrop(Cup& cup);
    // Both methods only forget the cup, which frees the tray for the next one; the cup object
    // itself is not destroyed here.
    void OnObjectRemoved() { currentObject.Reset(); }
    void DestroyObject() { currentObject.Reset(); }
    bool IsEmpty() const { return !currentObject; }
};

}  // namespace Nilo
