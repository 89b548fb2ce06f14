/*
 * Runs the profile merge over and over from one key press, for use during development. Update
 * starts the routine, and running_ keeps a second one from starting until the first has finished.
 * Each pass fetches the cloud text, merges it, waits for both the task and its callback, logs the
 * outcome and pauses.
 */
#include "app/AccountConflictManagerStressTest.h"

#include <functional>
#include <memory>

#include "app/App.h"
#include "app/DevTools.h"
#include "platform/engine/Input.h"
#include "platform/engine/Task.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/AccountConflictManager.h"
#include "player/CloudSaveFunctions.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void AccountConflictManagerStressTest::Update() {
    if (!running_ && DevTools::ToolKeyDown(engine::KeyCode::S)) StartRoutine(Run());
}

engine::Routine AccountConflictManagerStressTest::Run() {
    running_ = true;
    for (int i = 0; i < numberOfSequentialTests; ++i) {
        // What the cloud stand-in holds for this player; a cloud with nothing yet merges the
        // device's own profile into itself.
        std::string remote;
        auto read = CloudSaveFunctions::GetPlayerData();
        if (!read.IsDone()) co_await read;
        // A failed read leaves remote empty, so the pass goes on with the device's own profile.
        if (read.IsSucceeded() && read.Result().state != CloudReadState::Failed) remote = read.Result().text;
        if (remote.empty() && App::m_PlayerProfile)
            remote = engine::Json::Dump(App::m_PlayerProfile->Serialize());

        // Shared, because the callback and the wait condition both hold the flag and may use it at
        // different times.
        auto called = std::make_shared<bool>(false);
        auto merge = AccountConflictManager::CompareProfileAsync(remote, [called] { *called = true; });
        std::function<bool()> mergeDone = [state = merge.state()] { return state->done; };
        std::function<bool()> calledBack = [called] { return *called; };
        if (!merge.IsDone()) co_await engine::WaitUntil(mergeDone);
        if (merge.IsFaulted()) {
            bool canceled = false;
            try {
                // Rethrown only to tell an abandoned task from other errors; nothing leaves this
                // block.
                std::rethrow_exception(merge.Error());
            } catch (const engine::TaskAbandoned&) {
                canceled = true;
            } catch (...) {
            }
            engine::Log::Info(canceled ? "Task was canceled." : "Task faulted: " + merge.ErrorMessage());
        } else {
            engine::Log::Info("Profile comparison completed.");
        }
        engine::Log::Info("------");
        // The task's end is not enough: the next pass waits until the callback has come too.
        co_await engine::WaitUntil(calledBack);
        co_await engine::WaitSeconds(delayBetweenTests);
    }
    engine::Log::Info("Stress test completed.");
    running_ = false;
}

}  // namespace Nilo
