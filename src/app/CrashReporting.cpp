/*
 * Turns on analytics once the app services report their dependencies available. Configure starts
 * that check and returns without waiting for its outcome, so analytics may still be unconfigured
 * when the caller continues.
 */
#include "app/CrashReporting.h"

#include <exception>
#include <string>

#include "platform/engine/Task.h"
#include "platform/services/AppServices.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Log.h"
#include "services/Analytics.h"

namespace Nilo {

namespace {

using engine::services::DependencyStatus;

engine::Task<void> CheckDependencies() {
    DependencyStatus status = DependencyStatus::Unavailable;
    try {
        status = co_await engine::services::ServiceDoors::appServices().CheckDependencies();
    } catch (const std::exception& e) {
        // The caller drops this task, so a failed check is logged here and ends the task before
        // analytics is configured.
        engine::Log::Error(std::string("App-services dependency check failed: ") + e.what());
        co_return;
    }
    if (status == DependencyStatus::Available)
        Services::Analytics::Analytics::Configure();
    else
        engine::Log::Error("Could not resolve all app-services dependencies: Unavailable");
}

}  // namespace

void CrashReporting::Configure() {
    // Runs on by itself; its answer arrives on the main thread.
    (void)CheckDependencies();
}

}  // namespace Nilo
