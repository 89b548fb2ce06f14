/*
 * Checks that haptic patterns reach the device service only when the player's profile allows it,
 * and that the answer to the notification prompt is reported to analytics. The fixture installs a
 * recording double, creates a controller and loads a fresh profile; the tests call the controller
 * directly or through its static instance and read the recorded patterns.
 */
#include <memory>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "player/PlayerProfile.h"
#include "services/HapticController.h"
#include "services/PromptNotification.h"
#include "support/EngineTest.h"

namespace {

using engine::services::HapticPattern;
using engine::services::ServiceDoors;

class HapticControllerTest : public testing_support::EngineTest {
protected:
    HapticControllerTest() {
        ServiceDoors::Set(haptics);
        controller = engine::GameObject::Create("Haptics")->AddComponent<Nilo::HapticController>();
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    }

    std::shared_ptr<engine::services::FakeHaptics> haptics =
        std::make_shared<engine::services::FakeHaptics>();
    engine::Ref<Nilo::HapticController> controller;
};

TEST_F(HapticControllerTest, PatternsPlayOnlyWhileTheSettingIsOn) {
    // A fresh profile has the setting off, so this first call must play nothing.
    Nilo::HapticController::inst->SoftImpact();
    EXPECT_TRUE(haptics->played.empty());

    Nilo::App::m_PlayerProfile->_HapticsEnabled = true;
    auto& inst = *Nilo::HapticController::inst;
    inst.SoftImpact();
    inst.HeavyImpact();
    inst.Selection();
    inst.MediumImpact();
    inst.Success();
    // The whole list is compared, so the earlier call must not have been kept back and played once
    // the setting came on.
    EXPECT_EQ(haptics->played,
              (std::vector<HapticPattern>{HapticPattern::SoftImpact, HapticPattern::HeavyImpact,
                                          HapticPattern::Selection, HapticPattern::MediumImpact,
                                          HapticPattern::Success}));
}

TEST_F(HapticControllerTest, WithoutAProfileNothingVibrates) {
    // A missing profile counts as the setting being off; the call must return without reading it.
    Nilo::App::m_PlayerProfile.reset();
    controller->HeavyImpact();
    EXPECT_TRUE(haptics->played.empty());
}

TEST_F(HapticControllerTest, TheLastControllerCreatedIsTheOneCallersReach) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<Nilo::HapticController>();
    EXPECT_EQ(Nilo::HapticController::inst.get(), second);
    engine::DestroyImmediate(second->gameObject());
    // The instance becomes empty and does not fall back to the fixture's first controller, which
    // still exists.
    EXPECT_FALSE(Nilo::HapticController::inst);
}

TEST_F(HapticControllerTest, TheNotificationAnswerIsReported) {
    auto analytics = std::make_shared<engine::services::FakeProductAnalytics>();
    ServiceDoors::Set(analytics);
    ServiceDoors::Set(std::make_shared<engine::services::FakeSocialLogin>());
    // Analytics sends nothing without the application object, so it has to exist before the prompt
    // is answered.
    engine::GameObject::Create("App")->AddComponent<Nilo::App>();
    auto* prompt = engine::GameObject::Create("Prompt")->AddComponent<Nilo::PromptNotification>();

    prompt->Accepted();
    prompt->Rejected();

    ASSERT_EQ(analytics->EventsNamed("prompt_for_notifications").size(), 2u);
    EXPECT_EQ(analytics->events[0].properties["status"], "enabled");
    EXPECT_EQ(analytics->events[0].properties["source"], "onboarding");
    EXPECT_EQ(analytics->events[1].properties["status"], "disabled");
}

}  // namespace
