#pragma once

#include "player/ProductData.h"

namespace Nilo {

class PlayerLocalProfile;

// A product paid for by watching rewarded ads; the count so far lives in the device profile.
class ProductDataAd : public ProductData {
public:
    int AdCount = 0;  // ads watched so far
    int AdGoal = 0;   // ads needed

    // From and to the device profile's ad counts; without a profile, a warning and no change.
    void LoadAdCount(const PlayerLocalProfile* profile);
    void SaveAdCount(PlayerLocalProfile* profile) const;
    // One more ad watched, saved at once.
    void Increment(PlayerLocalProfile* profile);
    bool GoalMet() const { return AdCount >= AdGoal; }
};

}  // namespace Nilo
