#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/UiEvent.h"
#include "teashop/ContainerType.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// A container on the counter: a press sends one of its items where it belongs (the tray, or the
// waiting customer who ordered that food).
class UIDragger : public engine::Component, public engine::IPointerDownHandler {
public:
    bool findMatchingCustomer = false;
    engine::Prefab draggableObjectTemplate;
    ContainerType containerType = ContainerType::Cups;
    std::vector<std::string> upgradeSprites;
    bool showDrag = true;
    float _AnimationSpeed = 0.25f;
    engine::Ref<engine::RectTransform> _StartingAnimationRect;
    engine::Ref<engine::RectTransform> targetPositionTransform;
    engine::UiEvent<> OnStartDragAnimation, OnEndDragAnimation;
    // A press moves this object of the container (the milk jug) instead of creating an item; it
    // comes back afterwards. With its own animation it does the moving itself.
    bool dragExistingObject = false;
    bool hasOwnAnimation = false;
    engine::Ref<engine::RectTransform> existingObject;
    bool down = false, resetting = false;

    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    // Sends one item, as a press on the container does (also performed by the counters and the
    // lessons); true when an item set off.
    bool Press();
    // Whether a press would send an item now; a refused one wobbles the container when asked.
    bool CheckForValidMove(bool animate);
    bool IsLocked() const;
    bool IsDraggingExistingObject() const { return dragExistingObject; }
    // The moved object goes back to its place.
    void ResetPosition();
    ContainerType GetContainerType() const { return containerType; }
    void SetTarget(engine::RectTransform* target);

    // The item a press creates: a picture with the item's type.
    static engine::GameObject* BuildItem(engine::GameObject* parent);

private:
    void HandleInvalidMove(engine::GameObject* item, bool animate);
    // Where an item goes now: the tray or the bin, or the entry of the customer who waits for it.
    engine::RectTransform* Target() const;
    bool PressExisting();
    engine::Ref<engine::GameObject> initialParent_;
    engine::Vec2 initialPosition_, initialPivot_;
    engine::Vec3 initialScale_{1, 1, 1};
    int initialSiblingIndex_ = 0;
    bool initialValuesSet_ = false;
};

}  // namespace Nilo
