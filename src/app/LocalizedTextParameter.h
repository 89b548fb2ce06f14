#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Nilo {

// Shows the text of its key with its arguments filled in. It follows language changes from its
// first start until it is destroyed, hidden or not.
class LocalizedTextParameter : public engine::Component {
public:
    std::string key;
    std::vector<std::string> param;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Subscription languageChanged_;
};

}  // namespace Nilo
