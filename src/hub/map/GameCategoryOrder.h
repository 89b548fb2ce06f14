#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
}

class TabController;

namespace Nilo {

// Puts the word games' tab first when the remote settings' category order starts with them.
class GameCategoryOrder : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _Casual;
    engine::Ref<engine::RectTransform> _Word;
    float _CasualY = 0;
    float _WordY = 0;
    engine::Ref<TabController> _Tab;

    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace Nilo
