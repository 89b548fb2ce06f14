#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Nilo {

// The notice that tells returning players about the added languages, with a way to the settings.
class LanguagesAdded : public engine::Component {
public:
    // The settings panel to show, handed over by the hub's UI registry.
    engine::Ref<engine::GameObject> _SettingsPanel;

    // The notice, under the parent (a canvas).
    static LanguagesAdded* Create(engine::GameObject* parent);

    // Shows the settings panel and hides the notice.
    void OpenSettings();
};

}  // namespace Nilo
