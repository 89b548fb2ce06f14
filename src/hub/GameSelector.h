#pragma once

#include <functional>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class TabController;

namespace Nilo {

class ScrollToItem;

// The game selector over the hub: one card per word game, in game-number order, each with its
// play button; a dimming fade and a pointing hand to draw the eye to one card.
class GameSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> _Cards;
    engine::Ref<engine::RectTransform> _Fade;
    engine::Ref<engine::RectTransform> _Hand;
    engine::Ref<TabController> _TabController;
    engine::Ref<ScrollToItem> _ScrollToItem;

    // The card at this index, or null.
    engine::RectTransform* GetCard(int index) const;
    // Dims everything but the card, points the hand at its play button (plus the offset) and
    // calls back when the player taps that button.
    void HighlightObject(engine::RectTransform& card, engine::Vec3 handOffset,
                         std::function<void()> callback);

    // The selector under `parent`, hidden.
    static GameSelector* Build(engine::GameObject* parent);

protected:
    void OnDisable() override { EndHighlight(); }

private:
    void EndHighlight();

    engine::Ref<engine::Button> highlighted_;
    engine::UiEvent<>::ListenerId highlightListener_ = 0;
};

}  // namespace Nilo
