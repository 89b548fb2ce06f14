/*
 * Holds the references to one row's widgets, so that the upgrade manager can refill the row
 * without searching it again.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// One row of the upgrade window.
class UpgradeItem : public engine::Component {
public:
    engine::Ref<engine::Text> _Title, _Description, _ButtonText, _UpgradeStat1, _UpgradeStat2,
        _UpgradeDescription;
    engine::Ref<engine::Image> _CurrentUpgradeImg, _NextUpgradeImg, _Titlebox, _Background;
    engine::Ref<engine::Button> _UpgradeBtn;
    engine::Ref<engine::GameObject> _Arrow, _Arrow2, _UpgradeStatParent, _NoStats, _Check;

    // Creates the row under parent and binds the fields above to its widgets; the returned object
    // carries this component.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);
};

}  // namespace Nilo
