/*
 * Keeps the product's ad count in step with the device profile under its productID. LoadAdCount
 * has to run before the first Increment, or the stored count is replaced by one counted up from 0.
 */
#include "player/ProductDataAd.h"

#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

void ProductDataAd::LoadAdCount(const PlayerLocalProfile* profile) {
    if (!profile) {
        engine::Log::Warning("Profile not set for ProductDataAd!");
        return;
    }
    AdCount = profile->GetAdCount(productID);
}

void ProductDataAd::SaveAdCount(PlayerLocalProfile* profile) const {
    if (!profile) {
        engine::Log::Warning("Profile not set for ProductDataAd!");
        return;
    }
    profile->SetAdCount(productID, AdCount);
}

void ProductDataAd::Increment(PlayerLocalProfile* profile) {
    // Without a profile the count still rises in memory; only the save is skipped.
    ++AdCount;
    SaveAdCount(profile);
}

}  // namespace Nilo
