#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace engine::services {

enum class AdFormat { Interstitial, Rewarded };

// What the mediation SDK tells about one ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // US dollars
    std::string dspName;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Start-up choices; the SDK key is a setting and a secret.
struct AdSdkSettings {
    std::string sdkKey;              // default empty; a setting: without it no ad is ever loaded
    std::string userId;              // default empty; the player id, so ad revenue joins the player
    bool ageRestrictedUser = false;  // default off; on limits ads to ones fit for children
    bool hasUserConsent = false;     // default off (no consent until told); on allows personalised ads
    bool doNotSell = false;          // default off; on withholds the player's data from resale
    bool verboseLogging = false;     // default off: the SDK's own debug lines in the log
};

// The callbacks of one ad format. They may be raised on any thread, as a real SDK's are: a
// listener must only hand its work to the main thread (MainThread::Post), in arrival order.
struct AdEvents {
    ThreadSafeEvent<const AdInfo&> loaded;
    ThreadSafeEvent<const std::string& /*adUnitId*/, const AdError&> loadFailed;
    ThreadSafeEvent<const AdInfo&> displayed;
    ThreadSafeEvent<const AdInfo&, const AdError&> displayFailed;
    ThreadSafeEvent<const AdInfo&> hidden;
    ThreadSafeEvent<const AdInfo&, const AdReward&> rewardReceived;  // rewarded ads only
    ThreadSafeEvent<const AdInfo&> revenuePaid;
};

// The ad-mediation SDK: interstitial and rewarded ads by ad unit, shown under a placement name.
// Calls are made from the main thread; results come back through the events only.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Initialize(const AdSdkSettings& settings) = 0;
    virtual bool isInitialized() const = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowMediationDebugger() = 0;

    AdEvents& events(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }

    ThreadSafeEvent<> initialized;  // any thread
    AdEvents interstitial;
    AdEvents rewarded;
};

}  // namespace engine::services
