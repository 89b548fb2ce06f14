#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/AdMediation.h"
#include "platform/services/AppServices.h"
#include "platform/services/Attribution.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ConnectivityVerifier.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/GameBackend.h"
#include "platform/services/Haptics.h"
#include "platform/services/HttpClient.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SocialLogin.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"
#include "platform/system/StaticResets.h"

namespace engine::services {

// Where game code finds the doors to the outside services. A door nobody installed is made on
// first use as its local implementation, working in the configured folders; tests install
// doubles with Set and call Reset between tests. Main thread only. Do not keep a returned
// reference beyond the call: Set and Reset replace the door.
class ServiceDoors {
public:
    struct Config {
        std::filesystem::path dataDir;       // this device's data (credentials, device id, local logs)
        std::filesystem::path cloudDir;      // the local stand-in for the cloud, shared by data folders
        bool offline = false;                // the connectivity verifier reports offline
        std::filesystem::path settingsFile;  // service keys and tokens; empty: <dataDir>/services.json
    };

    // $TAMBREL_CLOUD_DIR, else "tambrel-cloud" beside the data folder, so that two data folders on
    // one machine share one cloud folder (each still signs in as a player of its own).
    static std::filesystem::path DefaultCloudDir();
    // Sets the folders of the local doors; doors made before keep theirs.
    static void Configure(Config config);
    static const Config& config();
    static ServiceSettings& settings();

    static GameBackend& backend();
    static ConnectivityVerifier& connectivity();
    static AdMediation& ads();
    static ProductAnalytics& analytics();
    static Attribution& attribution();
    static AppServices& appServices();
    static SocialLogin& socialLogin();
    static StoreReview& review();
    static ShareSheet& share();
    static ScreenCapture& screenCapture();
    static Haptics& haptics();
    static UrlOpener& urlOpener();
    static Clipboard& clipboard();
    static DeviceInfo& device();
    static HttpClient& http();

    static void Set(std::shared_ptr<GameBackend> door);
    static void Set(std::shared_ptr<ConnectivityVerifier> door);
    static void Set(std::shared_ptr<AdMediation> door);
    static void Set(std::shared_ptr<ProductAnalytics> door);
    static void Set(std::shared_ptr<Attribution> door);
    static void Set(std::shared_ptr<AppServices> door);
    static void Set(std::shared_ptr<SocialLogin> door);
    static void Set(std::shared_ptr<StoreReview> door);
    static void Set(std::shared_ptr<ShareSheet> door);
    static void Set(std::shared_ptr<ScreenCapture> door);
    static void Set(std::shared_ptr<Haptics> door);
    static void Set(std::shared_ptr<UrlOpener> door);
    static void Set(std::shared_ptr<Clipboard> door);
    static void Set(std::shared_ptr<DeviceInfo> door);
    static void Set(std::shared_ptr<HttpClient> door);
    static void Set(ServiceSettings settings);

    // Drops every door and the configuration.
    static void Reset();
    TAMBREL_STATICS_RESET(Reset);
};

}  // namespace engine::services
