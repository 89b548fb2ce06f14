#pragma once

#include <string>

#include "app/Enums.h"
#include "player/BaseContentRecord.h"

namespace Nilo {

class PlayerProfile;

// Something the player can own: a song, an outfit piece or set, a toy. Pictures are asset paths
// under the assets folder.
class Item : public BaseContentRecord {
public:
    std::string LocalizationNameKey;
    std::string LocalizationDescriptionKey;
    std::string ItemName;
    std::string ItemDescription;
    int Price = 0;
    std::string Icon;
    Enums::ItemPurchaseType PurchaseType = Enums::ItemPurchaseType::None;
    bool IsNew = true;

    // Whether the profile's owned items hold the id.
    virtual bool ItemIsOwned(const PlayerProfile& profile) const;
    void SetSeen() { IsNew = false; }
};

}  // namespace Nilo
