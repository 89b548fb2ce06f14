#include <memory>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/SettingsAnimation.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;
using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::SettingsAnimation;

class SettingsPanelTest : public testing_support::EngineTest {
protected:
    SettingsPanelTest() {
        ServiceDoors::Set(backend);
        ServiceDoors::Set(analytics);
        GameObject::Create("App")->AddComponent<App>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        root = SettingsAnimation::Build(Nilo::UiBuild::RootCanvas("HubCanvas", 10)->gameObject());
        panel = root->GetComponent<SettingsAnimation>();
    }
    ~SettingsPanelTest() override { App::m_PlayerProfile.reset(); }

    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    testing_support::UiDriver ui{host()};
    GameObject* root;
    SettingsAnimation* panel;
};

TEST_F(SettingsPanelTest, ThePlayerIdShowsNotOnlineUntilTheServicesAreUp) {
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/PlayerIDRow/PlayerID"), "Not online");
    root->SetActive(false);
    backend->SetState(engine::services::BackendState::Initialized);
    backend->SetSignedIn("cloud-7");
    root->SetActive(true);
    EXPECT_EQ(ui.ReadText("HubCanvas/Settings/Frame/PlayerIDRow/PlayerID"), "cloud-7");
}

TEST_F(SettingsPanelTest, TheHapticsSwitchFlipsShowsItsStateAndTellsAnalytics) {
    App::m_PlayerProfile->_HapticsEnabled = true;
    root->SetActive(true);
    auto* image = panel->_HapticToggle.get();
    EXPECT_EQ(image->sprite(), panel->_ToggleSprs[1]);
    ASSERT_TRUE(ui.Tap("HubCanvas/Settings/Frame/Haptics/Toggle"));
    EXPECT_FALSE(App::m_PlayerProfile->_HapticsEnabled);
    EXPECT_EQ(image->sprite(), panel->_ToggleSprs[0]);
    auto sent = analytics->EventsNamed("toggle_haptic");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].properties["value"], false);
}

}  // namespace
