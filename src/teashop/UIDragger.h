#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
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

    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    // Sends one item, as a press on the container does (also performed by the counters and the
    // lessons); true when an item set off.
    bool Press();
    // Whether a press would send an item now; a refused one wobbles the container when asked.
    bool CheckForValidMove(bool animate);
    bool IsLocked() const;
    ContainerType GetContainerType() const { return containerType; }
    void SetTarget(engine::RectTransform* target);

    // The item a press creates: a picture with the item's type.
    static engine::GameObject* BuildItem(engine::GameObject* parent);

private:
    void HandleInvalidMove(engine::GameObject* item, bool animate);
    // Where an item goes now: the tray or the bin, or the entry of the customer who waits for it.
    engine::RectTransform* Target() const;
};

}  // namespace Nilo
