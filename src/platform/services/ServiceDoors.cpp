/*
 * Keeps one process-wide table of service doors and makes a local implementation for a slot that
 * is still empty when its getter is called. A getter passes its slot and a small factory to Door,
 * which asks config() for the folders, so the first door made also settles the configuration if
 * Configure has not run. Settings follow the same lazy path and are read from the file the
 * configuration names. Configure should therefore come before the first getter: what already
 * exists keeps the values it was made with. Set fills a slot ahead of that first use, and Reset
 * empties the whole table so that the cycle starts again.
 */
#include "platform/services/ServiceDoors.h"

#include <cstdlib>
#include <optional>

#include "platform/services/LocalAds.h"
#include "platform/services/LocalAppServices.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalClipboard.h"
#include "platform/services/LocalConnectivity.h"
#include "platform/services/LocalDeviceInfo.h"
#include "platform/services/LocalGameBackend.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/LocalHttpClient.h"
#include "platform/services/LocalProductAnalytics.h"
#include "platform/services/LocalScreenCapture.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/LocalSocialLogin.h"
#include "platform/services/LocalStoreReview.h"
#include "platform/services/LocalUrlOpener.h"
#include "platform/services/ServiceSettings.h"
#include "platform/system/Folders.h"
#include "platform/system/Log.h"

namespace engine::services {
namespace {

// Everything ServiceDoors remembers between calls. An empty optional or null pointer means "not
// made yet", and that is the state the getters test, so a new door needs a slot here, a getter and
// a Set overload.
struct Registry {
    std::optional<ServiceDoors::Config> config;
    std::optional<ServiceSettings> settings;
    std::shared_ptr<GameBackend> backend;
    std::shared_ptr<ConnectivityVerifier> connectivity;
    std::shared_ptr<AdMediation> ads;
    std::shared_ptr<ProductAnalytics> analytics;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<AppServices> appServices;
    std::shared_ptr<SocialLogin> socialLogin;
    std::shared_ptr<StoreReview> review;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<ScreenCapture> screenCapture;
    std::shared_ptr<Haptics> haptics;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<DeviceInfo> device;
    std::shared_ptr<HttpClient> http;
};

// A function-local static is built on the first call, so a getter used while other statics are
// being initialised still finds a constructed table.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// An unset variable and one set to nothing both give empty text, so callers test empty() alone;
// std::string must not be built from the null that getenv returns.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where a run that nobody configured keeps its data: the game's data folder.
ServiceDoors::Config DefaultConfig() {
    // settingsFile stays empty here because Configure derives it from dataDir.
    ServiceDoors::Config config;
    config.dataDir = Folders::DataRoot();
    config.cloudDir = ServiceDoors::DefaultCloudDir();
    return config;
}

// The shared body of the door getters. T is the interface type of the slot, so the factory may
// return a shared_ptr to the local class and the assignment converts it. The factory must not
// return null, because the slot is dereferenced right after.
template <class T, class Make>
T& Door(std::shared_ptr<T>& slot, Make make) {
    // The slot is assigned after make returns: if make throws, the slot stays empty and the next
    // call tries again. A door put in by Set skips both the factory and config().
    if (!slot) slot = make(ServiceDoors::config());
    return *slot;
}

}  // namespace

// The variable is read at each call and wins when it is not empty. Otherwise the folder is a
// sibling of the data root: /srv/play gives /srv/tambrel-cloud.
std::filesystem::path ServiceDoors::DefaultCloudDir() {
    if (auto dir = Env("TAMBREL_CLOUD_DIR"); !dir.empty()) return dir;
    return Folders::DataRoot().parent_path() / "tambrel-cloud";
}

// Replaces the whole configuration, not single fields. Doors and settings that exist are not
// rebuilt, so a call after their first use affects just what is made later.
void ServiceDoors::Configure(Config config) {
    // Filled in while dataDir is still at hand, so settings() can rely on a path: dataDir
    // /srv/play gives /srv/play/services.json. dataDir and cloudDir are stored as the caller gave
    // them.
    if (config.settingsFile.empty()) config.settingsFile = config.dataDir / "services.json";
    TheRegistry().config = std::move(config);
}

// The reference points into the registry: a later Configure changes what it shows, and Reset ends
// its life.
const ServiceDoors::Config& ServiceDoors::config() {
    auto& r = TheRegistry();
    if (!r.config) {
        // Going through Configure gives the default the same settingsFile rule as an explicit one.
        // It fills the optional that r refers to, so the dereferences below are valid.
        Configure(DefaultConfig());
        Log::Info("Services use the data folder " + r.config->dataDir.string());
    }
    return *r.config;
}

// The file is read once and the result kept, even when it was missing or broken; edits on disk are
// not seen until Reset or a Set with new settings.
ServiceSettings& ServiceDoors::settings() {
    auto& r = TheRegistry();
    if (!r.settings) r.settings = ServiceSettings::Load(config().settingsFile);
    return *r.settings;
}

using C = ServiceDoors::Config;

// This door works in both folders: the device's own data and the cloud folder that several data
// folders may share.
GameBackend& ServiceDoors::backend() {
    return Door(TheRegistry().backend,
                [](const C& c) { return LocalGameBackend::Create(c.dataDir, c.cloudDir); });
}
// The offline flag is handed over when the door is made, so changing it through Configure
// afterwards does not reach an existing verifier.
ConnectivityVerifier& ServiceDoors::connectivity() {
    return Door(TheRegistry().connectivity,
                [](const C& c) { return std::make_shared<LocalConnectivity>(c.offline); });
}
AdMediation& ServiceDoors::ads() {
    return Door(TheRegistry().ads, [](const C&) { return LocalAds::Create(); });
}
ProductAnalytics& ServiceDoors::analytics() {
    return Door(TheRegistry().analytics,
                [](const C& c) { return std::make_shared<LocalProductAnalytics>(c.dataDir); });
}
Attribution& ServiceDoors::attribution() {
    return Door(TheRegistry().attribution,
                [](const C& c) { return std::make_shared<LocalAttribution>(c.dataDir); });
}
AppServices& ServiceDoors::appServices() {
    return Door(TheRegistry().appServices,
                [](const C& c) { return std::make_shared<LocalAppServices>(c.dataDir); });
}
SocialLogin& ServiceDoors::socialLogin() {
    // The factory calls settings() itself, so the first login door may also trigger the read of
    // the settings file. The user id is fixed at this point; later settings do not change it.
    return Door(TheRegistry().socialLogin, [](const C&) {
        // The same user on two data folders plays one account on two devices.
        std::string user = settings().Get("social_user_id");
        // Without a configured id the system user name keeps the id stable between runs: USER=dev
        // gives "local-dev", and an unset or empty USER gives "local-player".
        if (user.empty()) user = "local-" + (Env("USER").empty() ? std::string("player") : Env("USER"));
        return std::make_shared<LocalSocialLogin>(user);
    });
}
StoreReview& ServiceDoors::review() {
    return Door(TheRegistry().review, [](const C&) { return std::make_shared<LocalStoreReview>(); });
}
ShareSheet& ServiceDoors::share() {
    return Door(TheRegistry().share, [](const C&) { return std::make_shared<LocalShareSheet>(); });
}
ScreenCapture& ServiceDoors::screenCapture() {
    return Door(TheRegistry().screenCapture, [](const C&) { return std::make_shared<LocalScreenCapture>(); });
}
Haptics& ServiceDoors::haptics() {
    return Door(TheRegistry().haptics, [](const C&) { return std::make_shared<LocalHaptics>(); });
}
UrlOpener& ServiceDoors::urlOpener() {
    return Door(TheRegistry().urlOpener, [](const C&) { return std::make_shared<LocalUrlOpener>(); });
}
Clipboard& ServiceDoors::clipboard() {
    return Door(TheRegistry().clipboard, [](const C&) { return std::make_shared<LocalClipboard>(); });
}
DeviceInfo& ServiceDoors::device() {
    return Door(TheRegistry().device,
                [](const C& c) { return std::make_shared<LocalDeviceInfo>(c.dataDir); });
}
HttpClient& ServiceDoors::http() {
    return Door(TheRegistry().http, [](const C&) { return std::make_shared<LocalHttpClient>(); });
}

// The overloads are told apart by the pointer's interface type, so a bare nullptr is ambiguous. A
// typed null pointer empties the slot, and the next getter call makes the local door again.
void ServiceDoors::Set(std::shared_ptr<GameBackend> door) {
    TheRegistry().backend = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<ConnectivityVerifier> door) {
    TheRegistry().connectivity = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<AdMediation> door) {
    TheRegistry().ads = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<ProductAnalytics> door) {
    TheRegistry().analytics = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<Attribution> door) {
    TheRegistry().attribution = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<AppServices> door) {
    TheRegistry().appServices = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<SocialLogin> door) {
    TheRegistry().socialLogin = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<StoreReview> door) {
    TheRegistry().review = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<ShareSheet> door) {
    TheRegistry().share = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<ScreenCapture> door) {
    TheRegistry().screenCapture = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<Haptics> door) {
    TheRegistry().haptics = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<UrlOpener> door) {
    TheRegistry().urlOpener = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<Clipboard> door) {
    TheRegistry().clipboard = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<DeviceInfo> door) {
    TheRegistry().device = std::move(door);
}
void ServiceDoors::Set(std::shared_ptr<HttpClient> door) {
    TheRegistry().http = std::move(door);
}
// Installed settings keep settings() from loading the file. Environment variables still win over
// them, since ServiceSettings::Get looks there first.
void ServiceDoors::Set(ServiceSettings settings) {
    TheRegistry().settings = std::move(settings);
}

// Assigning a fresh table releases doors, settings and configuration together. A door whose
// shared_ptr someone else also holds lives on there, but the getters no longer return it.
void ServiceDoors::Reset() {
    TheRegistry() = Registry{};
}

}  // namespace engine::services
