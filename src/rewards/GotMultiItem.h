#pragma once

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

class Item;

// The several-items popup: the names of the items just won, one a line.
class GotMultiItem : public PopupAnimation {
public:
    engine::Ref<engine::Text> _Items;
    engine::Ref<engine::Button> _Collect;

    void SetDetails(const std::vector<std::shared_ptr<const Item>>& items);

    static GotMultiItem* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
