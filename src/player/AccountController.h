#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/services/RemoteSettings.h"
#include "platform/system/Json.h"
#include "platform/system/StaticResets.h"
#include "player/LocalSaveFunctions.h"

namespace Nilo {

// Brings the player's data up when the game starts and keeps the cloud side connected afterwards.
// It loads the local records and builds the two profiles from them; then, on a verified
// connection, it starts the game-services back end, signs in anonymously, asks for the remote
// settings and the player info and reads the cloud copy of the profile. Whatever happens on the
// way (offline, an error, a step that never answers), the start-up ends in FinishedLoading on the
// data it has: saving is allowed from then on, the start-up events are raised and one
// connectivity watch restarts the online part when the services are still down and a connection
// is there. Main thread only.
class AccountController : public engine::Component {
public:
    static inline engine::Ref<AccountController> instance;
    // Raised by FinishedLoading and then cleared: a listener hears it once, one that subscribes
    // later hears the next FinishedLoading.
    static inline engine::Event<> OnEverythingLoaded;
    // Raised each time fetched remote settings have been applied (RemoteConfigValues is current).
    static inline engine::Event<> OnRemoteSettingsApplied;

    static constexpr const char* Environment = "production";
    // Real seconds: a paused game must not stall the start-up nor the watch.
    static constexpr double LocalSettleSeconds = 0.5;
    static constexpr double WatchSeconds = 4;
    // How long one online step (services, sign-in, player info, cloud read) may take before the
    // start-up goes on with the local data.
    static constexpr double StepTimeoutSeconds = 10;
    // Restarts after failed ones wait 4, 8, 16 ... seconds, at most this long.
    static constexpr double MaxRetrySeconds = 120;
    static constexpr float LoadingBarStep = 0.05f;
    // The setting that holds the 7-digit key of the scrambled saves of older builds.
    static constexpr const char* LegacySaveKeySetting = "legacy_save_key";

    // The title screen's loading bar (an ILoadingBar); may be absent.
    engine::Ref<engine::Component> _TitleAnimation;
    // The local records read at start.
    std::map<std::string, LoadedRecord> local;
    // The cloud profile text of the last cloud check; empty when the cloud held none.
    std::string remoteProfile;
    // Set while StartInitialization is starting the back end.
    bool isInitializing = false;

    // Builds the two profiles and the level-save text from `local`.
    void SetLocal();
    // Starts the online part when there is a verified connection, else finishes loading at once.
    void StartInitialization();
    // Handler of the back end's signed-in event: player info and cloud check, once per start.
    void SignedIn();
    // Reads the cloud profile; the start-up goes on when it is read. Also after a social sign-in
    // that switches to another cloud account.
    void CheckForConflict();
    // Ends a start-up, a restart or a social switch of account.
    void FinishedLoading();
    // Restarts the online part when the services are down and no start is under way or backing off.
    void HandleInternetRegained();
    // The remote settings' fetch-completed handler: applies every setting, then unsubscribes.
    void ApplyRemoteSettings(const engine::services::RemoteSettings& fetched);

    // Asks the back end for the signed-in player's info and stores it in App::m_PlayerInfo.
    static engine::Task<void> GetPlayerInfoAsync();
    static bool HasInternetConnection();
    static bool HasLinkedSocialAccount();

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartUp();
    engine::Routine StartServices();
    engine::Routine SignIn();
    engine::Routine GetInfo();
    engine::Routine ReadCloudProfile();
    engine::Routine CheckInternetConnectivity();

    // The record's JSON object, or nothing when it is absent or unreadable. An unreadable record
    // is marked so that no save writes defaults over the stored copies; text that decoded but is
    // no JSON object is also kept aside.
    std::optional<engine::JsonValue> ReadLocalRecord(const std::string& key);
    void ServicesFailed();
    void AdvanceLoadingBar();

    engine::Subscription remoteSettingsFetched_;
    engine::Subscription signedIn_;
    engine::RoutineHandle watch_;
    // Failed starts of the services in a row, and the watch's looks left before the next try.
    int failedStarts_ = 0;
    int watchTicksToRetry_ = 0;
};

}  // namespace Nilo
