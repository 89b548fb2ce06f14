#pragma once

#include <filesystem>
#include <memory>

#include "platform/system/StaticResets.h"

namespace engine::services {

// The doors are only named here: a caller includes the header of each door it uses.
class AdMediation;
class AppServices;
class Attribution;
class Clipboard;
class ConnectivityVerifier;
class DeviceInfo;
class GameBackend;
class Haptics;
class HttpClient;
class ProductAnalytics;
class ScreenCapture;
class ServiceSettings;
class ShareSheet;
class SocialLogin;
class StoreReview;
class UrlOpener;

// Where game code finds the doors to the outside services. A door nobody installed is made on
// first use as its local implementation, working in the configured folders; tests install
// doubles with Set and call Reset between tests. Main thread only. Do not keep a returned
// reference beyond the call: Set and Reset replace the door.
class ServiceDoors {
public:
    struct Config {
        // A folder path; default empty (a run that never configures uses the data root). This device's data
        // (credentials, device id, local logs).
        std::filesystem::path dataDir;
        // A folder path; default empty (unconfigured: DefaultCloudDir()). The local stand-in for the cloud,
        // shared by data folders.
        std::filesystem::path cloudDir;
        // Default off; on: the connectivity verifier reports offline, as --offline asks.
        bool offline = false;
        // Service keys and tokens; default empty: <dataDir>/services.json.
        std::filesystem::path settingsFile;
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
