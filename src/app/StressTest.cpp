/*
 * Runs a coroutine that rolls the capsule machine's prizes once a frame and logs how each attempt
 * went. Space or a call to go() starts it, and running_ keeps a second run from starting before
 * the first has ended.
 */
#include "app/StressTest.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "app/DevTools.h"
#include "platform/engine/Input.h"
#include "platform/system/Log.h"
#include "rewards/GachaponGameManager.h"

namespace Nilo {

void StressTest::Update() {
    if (DevTools::ToolKeyDown(engine::KeyCode::Space)) go();
}

void StressTest::go() {
    if (running_) return;
    StartRoutine(Run());
}

engine::Routine StressTest::Run() {
    running_ = true;
    // The machine's manager lives in the hub: a scene without it fails the first attempt.
    engine::Ref<GachaponGameManager> manager = GachaponGameManager::Instance();
    GachaponGameManager::WeightTable weights{{GachaponGameManager::RewardType::Blank, 50},
                                             {GachaponGameManager::RewardType::Currency, 50}};
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        try {
            // Thrown inside the try, so a missing machine ends the run the same way as a failed
            // roll.
            if (!manager) throw std::runtime_error("no capsule machine in this scene");
            (void)manager->GetMultiPrize(weights, 3);
            engine::Log::Info("Attempt " + std::to_string(attempt) + ": Prize obtained successfully");
        } catch (const std::exception& error) {
            engine::Log::Error("Exception caught on attempt " + std::to_string(attempt) + ": " +
                               error.what());
            // Both ways out clear running_; left set, it would make go() ignore every later
            // request.
            running_ = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
    engine::Log::Info("Stress test completed with " + std::to_string(maxAttempts) +
                      " attempts without encountering an exception.");
    running_ = false;
}

}  // namespace Nilo
