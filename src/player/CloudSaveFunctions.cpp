#include "player/CloudSaveFunctions.h"

#include <exception>
#include <utility>

#include "platform/services/BackendError.h"
#include "platform/services/Services.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::Log;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::BackendState;
using engine::services::CloudRecords;
using engine::services::Services;

void CloudSaveFunctions::SavePlayerData(CloudRecords records) {
    // The task keeps itself alive while it waits; its failures end up in the log.
    (void)SaveTask(std::move(records));
}

engine::Task<void> CloudSaveFunctions::SaveTask(CloudRecords records) {
    auto& backend = Services::backend();
    if (backend.state() != BackendState::Initialized) {
        try {
            co_await backend.Initialize("production");
            Log::Info("Game services initialized");
        } catch (const std::exception& e) {
            Log::Error(std::string("Game services failed to initialize: ") + e.what());
            co_return;
        }
    }
    if (!Services::backend().isSignedIn()) {
        try {
            co_await Services::backend().SignInAnonymously();
            Log::Info("User signed in anonymously.");
        } catch (const std::exception& e) {
            Log::Error(std::string("Failed to sign in: ") + e.what());
            co_return;
        }
    }
    co_await ForceSaveSingleData(std::move(records));
}

engine::Task<void> CloudSaveFunctions::ForceSaveSingleData(CloudRecords records) {
    auto& backend = Services::backend();
    if (backend.state() != BackendState::Initialized && !backend.isSignedIn()) co_return;
    try {
        co_await backend.ForceSave(std::move(records));
    } catch (const BackendError& e) {
        if (!e.IsCloudSaveError()) throw;
        switch (e.kind()) {
            case BackendErrorKind::CloudValidation:
                Log::Error(std::string("Error Validation: ") + e.what());
                break;
            case BackendErrorKind::CloudRateLimited:
                Log::Error(std::string("Error RateLimited: ") + e.what());
                break;
            default:
                Log::Error(std::string("Error CloudSaveException: ") + e.what());
                break;
        }
    }
}

}  // namespace Nilo
