#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"

namespace Nilo {

class SocialInterstitial;

// The offer rotation of the hub: at most one offer popup a play session, queued into the map's
// arrival sequence once three sessions (starts and resumes) have been counted since the last one
// and a game has been won in this run. The rate-us prompt takes the first such turn of a run. The
// kinds that cannot show fall out of the rotation until it runs empty and is refilled with the
// default order; the kind shown goes to the back. The rotation lives in the device profile, the
// session count in the preferences ("SessionCount"). Main thread only.
class ShopInterstitialManager : public SingletonComponent<ShopInterstitialManager> {
public:
    using Kind = Enums::ShopInterstitials;
    static constexpr const char* SessionCountKey = "SessionCount";
    static constexpr int SessionsPerOffer = 3;
    static constexpr float RVBackdrop = 0.8f;
    static inline const std::vector<Kind> DefaultOrder{Kind::Discord, Kind::Facebook, Kind::Instagram,
                                                       Kind::RV_Interstitial};

    int sessionCount = 0;
    bool shownThisSession = false;
    engine::Ref<Nilo::SocialInterstitial> _SocialPopup;
    std::deque<Kind> interstitialQueue;
    bool enquedRate = false;

    // The hub map's arrival: the rate-us turn, else the pick when an offer is due.
    void CheckToOpen();
    // Queues the next kind that can show, or nothing when none can (logged); the kind queued.
    std::optional<Kind> ShowNextInterstitial();
    bool CanShowInterstitial(Kind kind) const;
    void InitializeInterstitialQueue();
    void IncreaseSessionCount();

    void ShowFacebookInterstitial();
    void ShowInstagramInterstitial();
    void ShowXInterstitial();
    void ShowDiscordInterstitial();
    void ShowRVInterstitial();
    // The social panel set to the kind.
    Nilo::SocialInterstitial* SocialInterstitial(Kind kind);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void QueueOffer(Kind kind);
    void ShowSocial(Kind kind, bool& shownFlag, const char* key);
    void StoreQueue() const;
};

}  // namespace Nilo
