#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Nilo {

// One lesson of the tea shop, remembered as done in the preference store under "boba_" + its id.
class CookingTutorial : public engine::Component {
public:
    std::string id;
    std::string description;

    bool DoneTutorial() const;
    void SetDone();
    virtual void StartTutorial() {}
};

}  // namespace Nilo
