#pragma once

#include <map>
#include <string>

#include "player/ISaveable.h"
#include "teashop/ContainerType.h"
#include "wordgames/JSONNode.h"

namespace Nilo {

// The tea shop's saved progress: the level bought of every container, as the level-save section
// "VodirivAdiro_Boba".
class CookingProgress : public Vesko::ISaveable {
public:
    static constexpr const char* SectionKey = "VodirivAdiro_Boba";

    // All eighteen containers, in value order, at level 0 to begin with.
    std::map<ContainerType, int> ContainerUpgrades;

    CookingProgress();

    Vesko::JSONNode Serialize() const;
    // Takes up the levels named in the section; anything else keeps its level (logged).
    void Deserialize(const Vesko::JSONNode& node);

    std::string SaveId() const override { return SectionKey; }
    Vesko::JSONNode Save() override { return Serialize(); }
    void Reload(const Vesko::JSONNode& section) override;
};

}  // namespace Nilo
