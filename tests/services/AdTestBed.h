#pragma once

#include <memory>
#include <string>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "app/HubTest.h"
#include "app/MainThreadDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeAds.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "services/AdManager.h"
#include "ui/GenericPopup.h"

namespace testing_support {

// The hub as a player reaches it, with the ad SDK and the other outside services as test doubles,
// the ad settings set, the kept application objects (dispatcher, routine queue) and a fake wall
// clock.
class AdTestBed : public HubTest {
protected:
    static constexpr const char* kInterstitialUnit = "0a1b2c3d4e5f6071";
    static constexpr const char* kRewardedUnit = "8192a3b4c5d6e7f8";
    static constexpr std::int64_t kStart = 1767225600;  // 2026-01-01 00:00:00 UTC

    AdTestBed() {
        using engine::services::ServiceDoors;
        ServiceDoors::Set(ads);
        ServiceDoors::Set(analytics);
        ServiceDoors::Set(attribution);
        ServiceDoors::Set(appServices);
        ServiceDoors::Set(haptics);
        ServiceDoors::Set(std::make_shared<engine::services::FakeSocialLogin>());
        engine::services::ServiceSettings settings;
        settings.Set("ad_sdk_key", "test-sdk-key");
        settings.Set("ad_interstitial_unit_id", kInterstitialUnit);
        settings.Set("ad_rewarded_unit_id", kRewardedUnit);
        settings.Set("attribution_ad_revenue_token", "adrev1");
        ServiceDoors::Set(settings);
        engine::Clock::SetSource(clock);
        auto* kept = engine::GameObject::Create("App");
        kept->AddComponent<Nilo::App>();
        kept->AddComponent<Nilo::CoroutineRunner>();
        kept->AddComponent<Nilo::MainThreadDispatcher>();
        // The hub's map controller set up an ad manager on the doors of before the doubles: each
        // test starts from a new one on the doubles and configures it itself.
        Services::Ads::AdManager::ResetStatics();
    }

    static Services::Ads::AdManager& manager() { return Services::Ads::AdManager::GetInstance(); }
    // The SDK started (the rewarded ad loads at once) and the interstitials configured; their
    // first load waits its 5 s.
    void StartAds() {
        manager().Configure();
        Step();
    }
    void MakeReady(engine::services::AdFormat format) {
        ads->SetReady(
            format, format == engine::services::AdFormat::Rewarded ? kRewardedUnit : kInterstitialUnit, true);
    }
    void SetNow(std::int64_t unixSeconds) {
        clock->SetUtcNow(engine::DateTime::FromUnixSeconds(unixSeconds));
    }

    // The shared popup's title while it is on screen, else empty.
    std::string PopupTitle() const {
        auto& popup = registry->_GenericPopup;
        if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->_Title) return {};
        return popup->_Title->text();
    }

    std::shared_ptr<engine::services::FakeAds> ads = std::make_shared<engine::services::FakeAds>();
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    std::shared_ptr<engine::services::FakeAttribution> attribution =
        std::make_shared<engine::services::FakeAttribution>();
    std::shared_ptr<engine::services::FakeAppServices> appServices =
        std::make_shared<engine::services::FakeAppServices>();
    std::shared_ptr<engine::services::FakeHaptics> haptics =
        std::make_shared<engine::services::FakeHaptics>();
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromUnixSeconds(kStart));
};

}  // namespace testing_support
