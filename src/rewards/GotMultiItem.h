#pragma once

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "rewards/GotPopupFade.h"
#include "ui/PopupAnimation.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace Nilo {

class Item;

// The several-items popup: up to five items just won, side by side. Layout k shows k + 1 items;
// child i of a layout holds item i's name and picture. It closes itself 3 s after it shows.
class GotMultiItem : public PopupAnimation {
public:
    static constexpr int kMaxItems = 5;

    engine::Ref<engine::CanvasGroup> _WholeFade;
    std::vector<engine::Ref<engine::GameObject>> layouts;

    // An empty list (or more items than any layout holds) is logged and leaves the popup as it was.
    void SetDetails(const std::vector<std::shared_ptr<const Item>>& items);
    void Open() override;
    void Close() override;

    static GotMultiItem* Build(engine::GameObject* parent);

private:
    GotPopupFade fade_;
};

}  // namespace Nilo
