#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

// Shows the text of its key on the text element it sits on, and follows language changes while
// enabled; a text enabled again catches up.
class LocalizedText : public engine::Component {
public:
    std::string key;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    engine::Ref<engine::Text> text_;
    engine::Subscription languageChanged_;
};

}  // namespace Nilo
