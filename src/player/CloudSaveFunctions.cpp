/*
 * Reads and writes the player's cloud records behind one gate, writesAllowed_, which starts
 * closed. A read reports Found, Absent or Failed, and a failed one closes the gate, so unknown
 * cloud data is not overwritten. A save passes the gate before it starts any service and again
 * just before the request, since the gate may close while the save waits. AccountController opens
 * it when the cloud holds no profile text.
 */
#include "player/CloudSaveFunctions.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/services/BackendError.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::Log;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::BackendState;
using engine::services::CloudRecords;
using engine::services::ServiceDoors;

namespace {

// The log prefix of each kind of cloud-save error.
const char* CloudErrorPrefix(const BackendError& e) {
    // Callers ask IsCloudSaveError first, so the default branch serves the remaining cloud-save
    // errors, not unrelated ones.
    switch (e.kind()) {
        case BackendErrorKind::CloudValidation:
            return "Error Validation: ";
        case BackendErrorKind::CloudRateLimited:
            return "Error RateLimited: ";
        default:
            return "Error CloudSaveException: ";
    }
}

void HoldAfterFailedRead(const std::string& key) {
    CloudSaveFunctions::HoldWrites("the cloud record " + key + " could not be read");
}

// Joins the hold and the result, so a read that returns through here cannot report Failed and
// leave the writes open.
CloudRead Failed(const std::string& key) {
    HoldAfterFailedRead(key);
    return {CloudReadState::Failed, {}};
}

}  // namespace

void CloudSaveFunctions::AllowWrites() {
    // Logged only when the gate really changes, so repeated calls do not fill the log. HoldWrites
    // does the same, which means the reason of a second hold is not logged.
    if (!writesAllowed_) Log::Info("Cloud saves allowed: this run's cloud copy has been read");
    writesAllowed_ = true;
}

void CloudSaveFunctions::HoldWrites(const std::string& reason) {
    if (writesAllowed_) Log::Warning("Cloud saves held until the cloud copy is read again: " + reason);
    writesAllowed_ = false;
}

bool CloudSaveFunctions::CanReachCloud() {
    auto& backend = ServiceDoors::backend();
    return backend.state() == BackendState::Initialized && backend.isSignedIn();
}

void CloudSaveFunctions::SavePlayerData(CloudRecords records) {
    // Checked before the task is created, so a held save does not start the services or sign
    // anybody in.
    if (!writesAllowed_) {
        Log::Info("Cloud save skipped: this run's cloud copy has not been read yet");
        return;
    }
    // The task keeps itself alive while it waits; its failures end up in the log.
    (void)SaveTask(std::move(records));
}

engine::Task<void> CloudSaveFunctions::SaveTask(CloudRecords records) {
    if (ServiceDoors::backend().state() != BackendState::Initialized) {
        try {
            co_await ServiceDoors::backend().Initialize("production");
            Log::Info("Game services initialized");
        } catch (const std::exception& e) {
            Log::Error(std::string("Game services failed to initialize: ") + e.what());
            // Without the services there is nothing to write to, so this save ends here. The
            // sign-in below ends it the same way.
            co_return;
        }
    }
    if (!ServiceDoors::backend().isSignedIn()) {
        try {
            co_await ServiceDoors::backend().SignInAnonymously();
            Log::Info("User signed in anonymously.");
        } catch (const std::exception& e) {
            Log::Error(std::string("Failed to sign in: ") + e.what());
            co_return;
        }
    }
    co_await ForceSaveSingleData(std::move(records));
}

engine::Task<void> CloudSaveFunctions::ForceSaveSingleData(CloudRecords records) {
    // Needed although SavePlayerData has checked: the gate may have closed while SaveTask waited
    // for the services or the sign-in, and this method can also be called directly.
    if (!writesAllowed_) {
        Log::Info("Cloud save skipped: this run's cloud copy has not been read yet");
        co_return;
    }
    if (!CanReachCloud()) co_return;
    try {
        co_await ServiceDoors::backend().ForceSave(std::move(records));
    } catch (const BackendError& e) {
        // Only cloud-save errors are absorbed; anything else is passed on to whoever awaits the
        // task.
        if (!e.IsCloudSaveError()) throw;
        Log::Error(CloudErrorPrefix(e) + std::string(e.what()));
    }
}

engine::Task<CloudRead> CloudSaveFunctions::GetPlayerData() {
    co_return co_await RetrieveSpecificData("PlayerProfile");
}

engine::Task<CloudRead> CloudSaveFunctions::RetrieveSpecificData(std::string key) {
    if (!CanReachCloud()) {
        Log::Info("Cannot read the cloud record " + key + ": not signed in to the game services");
        // Not being able to ask is Failed, not Absent: nothing is known about what the cloud
        // holds.
        co_return Failed(key);
    }
    co_return co_await LoadOne(std::move(key));
}

engine::Task<CloudRead> CloudSaveFunctions::RetrievePlayerLevels() {
    const std::string key = "PlayerLevel";
    if (!CanReachCloud()) {
        Log::Info("Game services are not initialized: the cloud PlayerLevel is not read");
        co_return Failed(key);
    }
    // Only Found goes on to the load. CheckForKey does not touch the gate itself, so its Failed is
    // turned into Failed(key) here, which holds the writes.
    switch (co_await CheckForKey(key)) {
        case CloudReadState::Found:
            break;
        case CloudReadState::Absent:
            co_return CloudRead{CloudReadState::Absent, {}};
        case CloudReadState::Failed:
            co_return Failed(key);
    }
    // The list of keys and the load are two requests, so the record can still turn out Absent
    // here.
    CloudRead read = co_await LoadOne(key);
    if (read.state == CloudReadState::Absent) Log::Info("There is no such key as PlayerLevel!");
    co_return read;
}

engine::Task<CloudRead> CloudSaveFunctions::LoadOne(std::string key) {
    // Built before the wait: a braced list inside a co_await expression trips the compiler.
    std::set<std::string> keys{key};
    try {
        auto records = co_await ServiceDoors::backend().Load(std::move(keys));
        auto it = records.find(key);
        // The request succeeded but its answer lacks the key: that is a sure Absent, and the gate
        // stays as it is.
        if (it == records.end()) co_return CloudRead{CloudReadState::Absent, {}};
        co_return CloudRead{CloudReadState::Found, std::move(it->second)};
    } catch (const BackendError& e) {
        if (!e.IsCloudSaveError()) {
            // The writes are held before the error travels on, because the caller may never get to
            // look at a result.
            HoldAfterFailedRead(key);
            throw;
        }
        // A cloud-save error is only logged here; control then leaves the try block and reaches
        // the Failed at the end.
        Log::Error(e.what());
    } catch (...) {
        HoldAfterFailedRead(key);
        throw;
    }
    co_return Failed(key);
}

engine::Task<CloudReadState> CloudSaveFunctions::CheckForKey(std::string key) {
    for (int attempt = 1;; ++attempt) {
        // C++ allows no co_await inside a catch block, so the handlers only fill this text and the
        // logging and the delay follow after them.
        std::string error;
        try {
            const auto keys = co_await ServiceDoors::backend().ListKeys();
            const bool held = std::find(keys.begin(), keys.end(), key) != keys.end();
            co_return held ? CloudReadState::Found : CloudReadState::Absent;
        } catch (const BackendError& e) {
            error =
                std::string(e.IsCloudSaveError() ? CloudErrorPrefix(e) : "An unexpected error occurred: ") +
                e.what();
        } catch (const std::exception& e) {
            error = std::string("An unexpected error occurred: ") + e.what();
        }
        Log::Error(error);
        // Tested before the delay, so three failed tries cost two waits of one second and none
        // after the last.
        if (attempt == KeyCheckTries) break;
        co_await engine::DelayRealtime(KeyCheckRetrySeconds);
    }
    Log::Error("Could not tell whether the cloud save holds " + key + " after " +
               std::to_string(KeyCheckTries) + " tries");
    co_return CloudReadState::Failed;
}

}  // namespace Nilo
