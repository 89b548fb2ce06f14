#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/system/StaticResets.h"
#include "services/AdManager.h"

namespace Nilo {

// The hub map's controller. Features that change what the map should show raise its re-check
// events after granting.
class MapController : public SingletonComponent<MapController> {
public:
    // Re-runs the newly-unlocked check (and so the arrival queue) and re-checks buttons and badges.
    static inline engine::Event<> CheckButtonStatus;
    // Re-checks the building badges.
    static inline engine::Event<> CheckBadges;

    static void ResetStatics() {
        CheckButtonStatus.Clear();
        CheckBadges.Clear();
    }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    // The hub is where interstitials may first be wanted: they are set up here, once a run.
    void Awake() override {
        SingletonComponent::Awake();
        auto& ads = ::Services::Ads::AdManager::GetInstance();
        if (!ads.IsInterstitialConfigured()) ads.Configure();
    }
};

}  // namespace Nilo
