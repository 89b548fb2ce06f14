#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Nilo {

// On the upgrade window: refreshes the rows when it opens, and when it closes drops stars on
// every container bought while it was open.
class ShowUpgrades : public engine::Component {
public:
    engine::Prefab _Stars;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Nilo
