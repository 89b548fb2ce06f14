/*
 * Takes the game from saved records to a loaded player through a chain of routines: local load,
 * back end, sign-in, player info, cloud profile. An online step starts a task, waits for it if it
 * is not done yet, asks FailureOf how it ended, and then either starts the next step or goes to
 * FinishedLoading. The fetch of remote settings runs beside the chain and delivers its values
 * through an event. Afterwards a loop watches the connection and may enter the chain again, with
 * isInitializing, failedStarts_ and watchTicksToRetry_ deciding when it may.
 */
#include "player/AccountController.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "app/App.h"
#include "platform/engine/Time.h"
#include "platform/services/BackendError.h"
#include "platform/services/ConnectivityVerifier.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SocialToken.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "player/AccountConflictManager.h"
#include "player/CloudSaveFunctions.h"
#include "player/ILoadingBar.h"
#include "player/LoadingOverlay.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "services/IAPProducts.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

using engine::Log;
using engine::Time;
using engine::services::BackendError;
using engine::services::BackendState;
using engine::services::ServiceDoors;

namespace {

// These texts name the records in local storage, and CloudSaveFunctions uses the same
// "PlayerProfile" and "PlayerLevel" as cloud keys. Changing one would cut the game off from data
// already stored under it.
constexpr const char* kProfileKey = "PlayerProfile";
constexpr const char* kLevelKey = "PlayerLevel";
constexpr const char* kLocalProfileKey = "PlayerLocalProfile";

// Waits, in a routine, until the task is done or StepTimeoutSeconds of real time have passed.
template <class T>
auto DoneOrTimedOut(const engine::Task<T>& task) {
    // The wait ends the same way in both cases, so a caller has to ask FailureOf afterwards before
    // it touches the result.
    return engine::WaitForTask(task, AccountController::StepTimeoutSeconds);
}

// Why a finished task failed, with the inner error when there is one; empty when it succeeded.
template <class T>
std::string FailureOf(const engine::Task<T>& task) {
    // A task that is still running counts as failed. The cast to int makes the text "10 s";
    // to_string on the double would give "10.000000 s".
    if (!task.IsDone())
        return "no answer within " + std::to_string(int(AccountController::StepTimeoutSeconds)) + " s";
    try {
        // The value is not wanted here: Result is called because it throws the error of a task
        // that failed.
        task.Result();
    } catch (const std::exception& e) {
        std::string text = e.what();
        try {
            // Does nothing unless the exception carries a nested one. The inner text goes to the
            // log only; the caller gets the outer text.
            std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
            Log::Info(std::string("Inner error: ") + inner.what());
        } catch (...) {
        }
        return text.empty() ? "unknown error" : text;
    } catch (...) {
        return "unknown error";
    }
    return {};
}

// The back end's number for the error a task failed with; 0 for anything else (a time-out).
template <class T>
int ErrorCodeOf(const engine::Task<T>& task) {
    if (!task.IsFaulted()) return 0;
    try {
        // The error is held as an exception pointer; throwing it again is the way to sort it by
        // type.
        std::rethrow_exception(task.Error());
    } catch (const BackendError& e) {
        return e.code();
    } catch (...) {
    }
    return 0;
}

// A listener that throws must not leave the start-up half done.
void RaiseGuarded(const engine::Event<>& event, const char* name) {
    try {
        event.Raise();
    } catch (const std::exception& e) {
        Log::Error(std::string("A listener of ") + name + " failed: " + e.what());
    }
}

// The caller drops this task, so errors are caught and logged here. On success the values do not
// come back through the task but through the remoteSettingsFetched event, which ends in
// ApplyRemoteSettings.
engine::Task<void> FetchRemoteSettings() {
    try {
        co_await ServiceDoors::backend().FetchRemoteSettings(engine::JsonValue::object(),
                                                             engine::JsonValue::object());
    } catch (const std::exception& e) {
        Log::Warning(std::string("Remote settings fetch failed; the values in force stay: ") + e.what());
    }
}

}  // namespace

void AccountController::Awake() {
    instance = this;
}

void AccountController::Start() {
    StartRoutine(StartUp());
}

engine::Routine AccountController::StartUp() {
    // Texts of older builds are read with the scrambler's key of those builds, when one is set.
    if (auto key = ServiceDoors::settings().Get(LegacySaveKeySetting); !key.empty())
        LocalSaveFunctions::SetLegacyKey(key);
    LocalSaveFunctions::RemoveLeftovers();
    // The legacy key has to be set before this call. Each key comes with the check that decides
    // whether its text reads as that record; ReadLocalRecord later sees the outcome as the
    // record's state.
    local = LocalSaveFunctions::Load({kProfileKey, kLevelKey, kLocalProfileKey},
                                     {{kProfileKey, &PlayerProfile::ReadsAsRecord},
                                      {kLevelKey, &PlayerLevels::ReadsAsRecord},
                                      {kLocalProfileKey, &PlayerLocalProfile::ReadsAsRecord}});
    co_await engine::WaitSecondsRealtime(LocalSettleSeconds);
    // Must come before StartInitialization: an offline start raises the loaded events at once, and
    // their listeners need the profiles to exist.
    SetLocal();
    co_await engine::EndOfFrame();
    StartInitialization();
}

std::optional<engine::JsonValue> AccountController::ReadLocalRecord(const std::string& key) {
    auto it = local.find(key);
    if (it == local.end() || it->second.state == RecordState::Absent) return std::nullopt;
    // Local storage has kept the unreadable copies aside; the game goes on from the defaults.
    if (it->second.state == RecordState::Unreadable) return std::nullopt;
    const std::string& text = it->second.text;
    if (text.empty()) return std::nullopt;
    auto parsed = engine::Json::Parse(text);
    // Valid JSON is not enough. A text such as [1,2] parses, but it is no object, so it falls
    // through to the "wrong shape" message below.
    if (parsed.ok() && parsed.value.is_object()) return std::move(parsed.value);

    // Storage checked the text already; this is a record read without a check.
    Log::Error("Save record " + key + " is no JSON object (" + (parsed.ok() ? "wrong shape" : parsed.error) +
               "); starting it from the defaults");
    // The copy's name is derived from the record's own file, for example PlayerLevel.json in the
    // save folder.
    const auto aside =
        engine::Files::AsideName(LocalSaveFunctions::GetPlatformSpecificPath() / (key + ".json"), "unparsed");
    if (engine::Files::WriteAtomic(aside, text))
        Log::Warning("kept the unparsed record " + key + " as " + aside.string());
    LocalSaveFunctions::ForgetOldAsideCopies(key);
    return std::nullopt;
}

void AccountController::SetLocal() {
    const auto& remote = RemoteConfigValues;
    // Both profiles are created with their defaults first, so a record that is absent or
    // unreadable simply leaves them that way. The starting balances come from the config values in
    // force now, before this run has fetched any.
    App::m_PlayerProfile =
        std::make_shared<PlayerProfile>(StartingBalances{remote.StartingGoldNotes, remote.StartingTickets});
    App::m_PlayerLocalProfile = std::make_shared<PlayerLocalProfile>();
    if (auto profile = ReadLocalRecord(kProfileKey)) App::m_PlayerProfile->Deserialize(*profile);
    if (auto device = ReadLocalRecord(kLocalProfileKey)) App::m_PlayerLocalProfile->Deserialize(*device);
    // The levels are kept as text, so ReadLocalRecord serves only as the test that the record is a
    // JSON object. Once it returns a value, the key is known to be in the map and at() cannot
    // throw.
    if (ReadLocalRecord(kLevelKey)) PlayerLevels::_PlayerLevelsData = local.at(kLevelKey).text;
}

void AccountController::StartInitialization() {
    if (isInitializing) return;
    // Set before FinishedLoading raises its events, so a listener that calls back into this method
    // returns at once instead of starting a second run.
    isInitializing = true;
    if (!HasInternetConnection()) {
        Log::Info("No verified connection: starting on the device's data");
        FinishedLoading();
        isInitializing = false;
        return;
    }
    StartRoutine(StartServices());
}

engine::Routine AccountController::StartServices() {
    auto initialize = ServiceDoors::backend().Initialize(Environment);
    if (!initialize.IsDone()) co_await DoneOrTimedOut(initialize);
    if (auto failure = FailureOf(initialize); !failure.empty()) {
        Log::Error("Game services failed to start: " + failure);
        // Counted before FinishedLoading, which may start the watch: the watch reads both counters
        // to space out the next try.
        ServicesFailed();
        FinishedLoading();
        isInitializing = false;
        co_return;
    }
    failedStarts_ = 0;
    auto& backend = ServiceDoors::backend();
    // Both subscriptions are made before SignIn starts, or an event raised during the sign-in
    // would be missed.
    remoteSettingsFetched_ = backend.remoteSettingsFetched.Subscribe(
        [this](const auto& fetched) { ApplyRemoteSettings(fetched); });
    signedIn_ = backend.signedIn.Subscribe([this] { SignedIn(); });
    StartRoutine(SignIn());
    isInitializing = false;
}

void AccountController::ServicesFailed() {
    ++failedStarts_;
    // 1, 2, 4 ... looks of the watch, at most MaxRetrySeconds.
    const int longest = static_cast<int>(MaxRetrySeconds / WatchSeconds);
    // With 120 s over 4 s the limit is 30 looks. Failures 1 to 5 give 1, 2, 4, 8 and 16 looks; the
    // sixth gives 32, cut to 30, which is 120 s. The inner min keeps the shift within the range of
    // an int however often the start fails.
    watchTicksToRetry_ = std::min(1 << std::min(failedStarts_ - 1, 16), longest);
}

engine::Routine AccountController::SignIn() {
    auto signIn = ServiceDoors::backend().SignInAnonymously();
    if (!signIn.IsDone()) co_await DoneOrTimedOut(signIn);
    if (auto failure = FailureOf(signIn); !failure.empty()) {
        // A sign-in that timed out may still complete later. Without its subscription, that late
        // event cannot start GetInfo after the start-up has gone on with the local data.
        signedIn_.Reset();
        if (signIn.IsDone())
            Log::Error("Sign in anonymously failed with error code: " + std::to_string(ErrorCodeOf(signIn)));
        Log::Error("Anonymous sign-in failed: " + failure);
        FinishedLoading();
        co_return;
    }
    // A back end that signed in without raising its event still goes on to the player info.
    if (signedIn_.IsActive()) SignedIn();
}

void AccountController::SignedIn() {
    // Dropping the subscription first makes this run once per start. When the event has come,
    // SignIn finds the subscription inactive and does not call this method again.
    signedIn_.Reset();
    StartRoutine(GetInfo());
}

engine::Routine AccountController::GetInfo() {
    (void)FetchRemoteSettings();
    // The remote settings fetch started above is not waited for; only the player info decides
    // whether the chain goes on.
    auto info = GetPlayerInfoAsync();
    if (!info.IsDone()) co_await DoneOrTimedOut(info);
    if (auto failure = FailureOf(info); !failure.empty()) {
        Log::Error("Failed to read the player info: " + failure);
        FinishedLoading();
        co_return;
    }
    AdvanceLoadingBar();
    CheckForConflict();
}

engine::Task<void> AccountController::GetPlayerInfoAsync() {
    // The info is assigned only after the answer has come, so a failed request leaves the earlier
    // value in place.
    App::m_PlayerInfo = co_await ServiceDoors::backend().GetPlayerInfo();
}

void AccountController::CheckForConflict() {
    StartRoutine(ReadCloudProfile());
}

engine::Routine AccountController::ReadCloudProfile() {
    // Until the cloud copy of this account is read, a save could put the device's profile over it.
    CloudSaveFunctions::HoldWrites("the cloud profile is being read");
    auto read = CloudSaveFunctions::GetPlayerData();
    if (!read.IsDone()) co_await DoneOrTimedOut(read);
    // This covers a task that threw or timed out; the Failed state below is a read that ended
    // normally but got no answer from the cloud. Both leave the writes held.
    if (auto failure = FailureOf(read); !failure.empty()) {
        Log::Error("Failed to read the cloud profile: " + failure + "; cloud saves stay off");
        FinishedLoading();
        co_return;
    }
    const CloudRead& cloud = read.Result();
    if (cloud.state == CloudReadState::Failed) {
        Log::Error("The cloud profile could not be read; cloud saves stay off");
        FinishedLoading();
        co_return;
    }
    remoteProfile = cloud.text;
    // An absent record and an empty stored text are treated alike: there is no cloud progress to
    // lose, so saving may begin.
    if (remoteProfile.empty()) {
        CloudSaveFunctions::AllowWrites();
        FinishedLoading();
        co_return;
    }
    // The cloud holds progress of its own. It stays as it is (no cloud write) until it has been
    // merged into the profile played here; the merge finishes loading when it ends.
    Log::Info("Found a cloud profile (" + std::to_string(remoteProfile.size()) +
              " characters); cloud saves wait for it to be merged");
    (void)AccountConflictManager::CompareProfileAsync(remoteProfile,
                                                      [self = engine::Ref<AccountController>(this)] {
                                                          // The merge may end after this component is gone, so
                                                          // the callback holds a Ref and tests it before the
                                                          // call.
                                                          if (self) self->FinishedLoading();
                                                      });
}

void AccountController::FinishedLoading() {
    // Set before the events, so their listeners already see the player as logged in.
    App::isLoggedIn = true;
    RaiseGuarded(App::OnPlayerDataLoaded, "OnPlayerDataLoaded");
    RaiseGuarded(OnEverythingLoaded, "OnEverythingLoaded");
    OnEverythingLoaded.Clear();
    AdvanceLoadingBar();
    // This method runs again after each restart. A second loop would count watchTicksToRetry_ down
    // twice as fast.
    if (!watch_.IsRunning()) watch_ = StartRoutine(CheckInternetConnectivity());
    LoadingOverlay::Close();
}

void AccountController::AdvanceLoadingBar() {
    // The cast gives null both for an absent component and for one that is no ILoadingBar, and the
    // step is skipped.
    if (auto* bar = dynamic_cast<ILoadingBar*>(_TitleAnimation.get()))
        bar->SetSliderVal(LoadingBarStep, true);
}

engine::Routine AccountController::CheckInternetConnectivity() {
    // Starting from false makes the first look that finds a connection count as regained. After an
    // offline start that brings the services up; when they already run, HandleInternetRegained
    // returns at once.
    bool previouslyConnected = false;
    for (;;) {
        co_await engine::WaitSecondsRealtime(WatchSeconds);
        // Counted before the check, so a value of 1 allows a retry at this very look, 4 seconds
        // after the failure.
        if (watchTicksToRetry_ > 0) --watchTicksToRetry_;
        const bool connected = HasInternetConnection();
        // A start that failed is tried again while the connection stays, backing off.
        if (connected && (!previouslyConnected || failedStarts_ > 0)) HandleInternetRegained();
        previouslyConnected = connected;
    }
}

void AccountController::HandleInternetRegained() {
    if (isInitializing || ServiceDoors::backend().state() != BackendState::Uninitialized) return;
    if (watchTicksToRetry_ > 0) return;
    // Only the first try after a lost connection covers the game; retries run unseen.
    if (failedStarts_ == 0) LoadingOverlay::Open("generic_loading");
    StartInitialization();
}

void AccountController::ApplyRemoteSettings(const engine::services::RemoteSettings& fetched) {
    RemoteConfigValues.ApplyFetched(fetched);
    IAPProducts::ApplyRemoteTexts();
    if (App::inst) App::inst->SetupConfigValues();
    RaiseGuarded(OnRemoteSettingsApplied, "OnRemoteSettingsApplied");
    // Comes last because it drops the subscription that is calling this handler. StartServices
    // subscribes anew at the next successful start.
    remoteSettingsFetched_.Reset();
}

bool AccountController::HasInternetConnection() {
    return ServiceDoors::connectivity().isVerified();
}

bool AccountController::HasLinkedSocialAccount() {
    // Before any player info has been read the pointer is null, and the answer is no.
    return App::m_PlayerInfo && App::m_PlayerInfo->HasIdentity(engine::services::SocialToken::kFacebook);
}

void AccountController::ResetStatics() {
    instance.Reset();
    OnEverythingLoaded.Clear();
    OnRemoteSettingsApplied.Clear();
}

}  // namespace Nilo
