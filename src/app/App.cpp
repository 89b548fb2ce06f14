/*
 * Starts the outside services when the application object wakes and keeps the player's progress
 * saved afterwards. A frame timer, currency changes and loss of focus all lead to SaveAllData,
 * which runs the pending handlers and then calls Save on the current instance. Save writes the
 * records on the device first and sends them to the cloud only when enough time has passed and the
 * backend is ready. Profiles, login state and the pending handlers are static, so they are shared
 * by all callers and outlive the object until ResetStatics.
 */
#include "app/App.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "app/Config.h"
#include "app/CrashReporting.h"
#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConnectivityVerifier.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Haptics.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialLogin.h"
#include "platform/system/Culture.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/ScopeExit.h"
#include "player/AccountController.h"
#include "player/CloudSaveFunctions.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "player/SavedDate.h"
#include "player/UserDelegates.h"
#include "rewards/StreakManager.h"
#include "services/AdManager.h"
#include "services/ProductAnalytics.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

using engine::Log;
using engine::services::BackendState;
using engine::services::ServiceDoors;

namespace {

// The text of one record, or nothing (logged) when building it failed: one broken record must
// not cost the others their save, nor stop the save timer.
std::optional<std::string> BuildRecord(const char* key, const std::function<std::string()>& build) {
    try {
        return build();
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to build the save record ") + key + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Failed to build the save record ") + key);
    }
    return std::nullopt;
}

}  // namespace

// Takes a reference rather than using this, because the object may be gone when the SDK answers.
engine::Task<void> App::StartSocialSdk(engine::Ref<App> app) {
    try {
        co_await ServiceDoors::socialLogin().Initialize();
    } catch (const std::exception& e) {
        // A failed start is only logged. InitCallback still runs and checks for itself whether the
        // SDK is ready.
        Log::Warning(std::string("Social-network SDK start failed: ") + e.what());
    }
    if (app) app->InitCallback();
}

void App::Awake() {
    inst = this;
    engine::DontDestroyOnLoad(gameObject());
    SetScreenDetails();
    PlayerLevels::_PlayerLevelsData.clear();
    // The handlers capture a bare this, so the subscriptions are kept in members and released in
    // OnDisable.
    everythingLoaded_ = AccountController::OnEverythingLoaded.Subscribe([this] { SetupAnalyticsAccount(); });
    usernameUpdated_ = UserDelegates::UsernameUpdated.Subscribe([this] { UpdateUsername(); });
    // Older saves wrote some dates in the device's regional form; they are read back in it.
    SavedDate::SetRegionalCulture(engine::Culture::Get(ServiceDoors::device().cultureName()));

    CrashReporting::Configure();
    StreakManager::InstallStreakRule();

    auto& social = ServiceDoors::socialLogin();
    if (social.isInitialized()) {
        social.ActivateApp();
    } else {
        (void)StartSocialSdk(this);
    }

    engine::services::ProductAnalyticsOptions analytics;
    analytics.apiKey = ::Services::Analytics::ProductAnalytics::AppID();
    analytics.logging = true;
    analytics.automaticSessionEvents = true;
    ServiceDoors::analytics().Initialize(analytics);

    ServiceDoors::haptics().Initialize();

    engine::services::AttributionConfig attribution;
    attribution.appToken = ServiceDoors::settings().Get("attribution_app_token");
    attribution.environment = "production";
    attribution.allowSuppressLogLevel = true;
    attribution.sendInBackground = true;
    attribution.suppressLogs = true;
    ServiceDoors::attribution().Start(attribution);

    StartRoutine(SaveDataCorountine());
}

void App::InitCallback() {
    auto& social = ServiceDoors::socialLogin();
    if (social.isInitialized())
        social.ActivateApp();
    else
        Log::Info("Failed to initialize the social-network SDK");
}

void App::OnEnable() {
    playerDataLoaded_ = OnPlayerDataLoaded.Subscribe([this] { PlayerDataLoaded(); });
    currencyChanged_ =
        EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool update) { CurrencySave(update); });
}

void App::OnDisable() {
    playerDataLoaded_.Reset();
    currencyChanged_.Reset();
    everythingLoaded_.Reset();
    usernameUpdated_.Reset();
}

void App::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // Asks for a cloud save as well and skips the connectivity check, as the app may not get
        // another chance. The minimum time between cloud saves still applies.
        SaveAllData(false, true);
        return;
    }
    engine::AudioListener::SetVolume(1);
    if (auto music = MusicController::Instance()) music->PlayImmediately(0);
}

engine::Routine App::SaveDataCorountine() {
    for (;;) {
        const float frame = engine::Time::deltaTime();
        saveTime -= frame;
        lastSavedOnline += frame;
        // A save starts the next count with this frame's time already taken off.
        if (saveTime < 0) {
            // SaveAllData puts saveTime back to SaveInterval through inst. That is what lets the
            // repeated pass get through to the wait below.
            SaveAllData(false, false);
            continue;
        }
        co_await engine::NextFrame();
    }
}

void App::CurrencySave(bool) {
    // Each change starts its own delayed save; a later change does not cancel an earlier one.
    StartRoutine(SaveAfterCurrencyChange());
}

engine::Routine App::SaveAfterCurrencyChange() {
    // Counted in real time, so a paused or slowed game does not hold the save back.
    co_await engine::WaitSecondsRealtime(1);
    SaveAllData(false, false);
}

void App::SaveAllData(bool locallyOnly, bool skipCheck) {
    // Reset before anything can fail, so a save from any caller also postpones the next timed one.
    if (inst) inst->saveTime = SaveInterval;
    // Pending work runs once: a handler that saves does not run the handlers again.
    if (!m_RunningFinalSaves) {
        m_RunningFinalSaves = true;
        // Cleared on every way out, a throw of any kind included.
        const engine::ScopeExit running([] { m_RunningFinalSaves = false; });
        try {
            // A handler that calls SaveAllData skips this block and goes straight to Save.
            AnyFinalSaves.Raise();
        } catch (...) {
            Log::Error("A pending save step failed: " + engine::DescribeException());
        }
        // Handlers serve for one save only; whoever needs another must subscribe again.
        AnyFinalSaves.Clear();
    }
    // Checked only now, so the pending handlers run even without an application object.
    if (!inst) {
        Log::Warning("No application object: nothing saved");
        return;
    }
    inst->Save(locallyOnly, skipCheck);
}

void App::Save(bool locallyOnly, bool skipCheck) {
    // Nothing is written before login, in the first scene of the build or without a profile, so a
    // half-loaded state cannot replace saved progress.
    if (!isLoggedIn || engine::SceneManager::GetActiveScene().buildIndex() == 0 || !m_PlayerProfile) return;
    auto saveManager = Vesko::SaveManager::Instance();
    if (!saveManager) return;

    // If building fails, _PlayerLevelsData keeps its last text, and that text goes into the
    // records below.
    if (auto levels = BuildRecord("PlayerLevel", [&] { return saveManager->Save(); }))
        PlayerLevels::_PlayerLevelsData = std::move(*levels);

    std::vector<SaveRecord> records;
    // A profile that cannot be built is left out of this save; the other records still go through.
    if (auto profile =
            BuildRecord("PlayerProfile", [] { return engine::Json::Dump(m_PlayerProfile->Serialize()); }))
        records.push_back({"PlayerProfile", std::move(*profile)});
    records.push_back({"PlayerLevel", PlayerLevels::_PlayerLevelsData});

    // The device's own profile is saved with the others, in one pass, but never goes to the cloud.
    const std::size_t cloudRecords = records.size();
    if (!m_PlayerLocalProfile)
        Log::Error("Failed to locally save: the device profile is not loaded");
    else if (auto local = BuildRecord("PlayerLocalProfile",
                                      [] { return engine::Json::Dump(m_PlayerLocalProfile->Serialize()); }))
        records.push_back({"PlayerLocalProfile", std::move(*local)});
    try {
        LocalSaveFunctions::Save(records);
    } catch (const std::exception& e) {
        // A failed local write does not stop the cloud save below.
        Log::Error(std::string("Failed to locally save: ") + e.what());
    }
    // Takes the device profile off again: with all three records built, two remain for the cloud.
    records.resize(cloudRecords);

    // The interval holds for every caller; skipCheck only lifts the connectivity check further
    // down.
    if (locallyOnly || lastSavedOnline <= CloudSaveInterval) return;
    // The count restarts here, so a cloud step refused below also waits its 5 seconds.
    lastSavedOnline = 0;
    if (ServiceDoors::backend().state() != BackendState::Initialized || !GetPlayerID()) return;
    if (!skipCheck && !ServiceDoors::connectivity().isVerified()) return;
    if (records.empty()) return;
    try {
        engine::services::CloudRecords cloud;
        for (auto& record : records) cloud.emplace(record.key, record.value);
        CloudSaveFunctions::SavePlayerData(std::move(cloud));
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save to cloud: ") + e.what());
    }
}

// Gives nothing both before the backend is initialized and when it has no player id yet, so
// callers need just one test.
std::optional<std::string> App::GetPlayerID() {
    auto& backend = ServiceDoors::backend();
    if (backend.state() != BackendState::Initialized) return std::nullopt;
    std::string id = backend.playerId();
    if (id.empty()) return std::nullopt;
    return id;
}

// Falls back to the device's id, so the result can change once the backend knows the player. Do
// not keep it as a lasting key.
std::string App::GetPlayerIDUnique() {
    if (auto id = GetPlayerID()) return *id;
    return ServiceDoors::device().uniqueId();
}

void App::SetScreenDetails() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        Log::Warning("No main camera: the screen bounds stay as they were");
        return;
    }
    // The bounds are copied once, not tracked: a later change of the camera's view needs another
    // call.
    const engine::Rect view = camera->viewRect();
    Config::Screen::worldXLeft = view.xMin();
    Config::Screen::worldYBottom = view.yMin();
    Config::Screen::worldXRight = view.xMax();
    Config::Screen::worldYTop = view.yMax();
}

void App::SetupConfigValues() {
    const auto& remote = RemoteConfigValues;
    auto& coins = Config::MainGameSettings::CoinsPerLetters;
    // Only the entries 3 to 7 are written; others keep what they held.
    coins[3] = remote.GoldNoteRewardFor3Letters;
    coins[4] = remote.GoldNoteRewardFor4Letters;
    coins[5] = remote.GoldNoteRewardFor5Letters;
    coins[6] = remote.GoldNoteRewardFor6Letters;
    coins[7] = remote.GoldNoteRewardFor7Letters;

    ServiceDoors::analytics().SetUserProperties(remote.UserProperties());
}

void App::PlayerDataLoaded() {
    engine::AudioListener::SetVolume(1);
    auto& ads = ::Services::Ads::AdManager::GetInstance();
    // Player data can load more than once, but the ads are configured only if that has not been
    // done.
    if (!ads.IsInterstitialConfigured()) ads.Configure();
}

void App::SetupAnalyticsAccount() {
    // Without a player id the analytics user stays as it was, while the two privacy settings below
    // are still applied.
    if (auto id = GetPlayerID()) ServiceDoors::analytics().SetUserId(*id);
    ServiceDoors::analytics().SetChildPrivacyRestricted(false);
    ServiceDoors::attribution().SetMeasurementConsent(true);
}

void App::UpdateUsername() {
    // Sets the same analytics user id as SetupAnalyticsAccount, so whichever runs last decides
    // whether it is the player id or the username.
    if (m_PlayerProfile) ServiceDoors::analytics().SetUserId(m_PlayerProfile->_User.Username);
}

// Empties the state that would otherwise carry over to the next application object in the same
// process, listeners and the save guard included.
void App::ResetStatics() {
    inst.Reset();
    m_PlayerProfile.reset();
    m_PlayerLocalProfile.reset();
    m_PlayerInfo.reset();
    isLoggedIn = false;
    OnPlayerDataLoaded.Clear();
    AnyFinalSaves.Clear();
    m_RunningFinalSaves = false;
}

}  // namespace Nilo
