// The settings panel and its help popup in the game as the program starts it.
#include <fstream>
#include <memory>
#include <string>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Slider.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Json.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using engine::services::FakeUrlOpener;
using engine::services::ServiceDoors;

// Object paths from the canvas down, used for taps, drags and lookups; a renamed or moved object
// breaks the tests that use its path.
constexpr const char* kSettingsButton = "HubCanvas/Main/Safe/SettingsButton";
constexpr const char* kMusicHandle = "HubCanvas/Settings/Frame/Music/Slider/HandleArea/Handle";
// Parent of the handle's area. The drag acts on the handle, but the value is read from the Slider
// component on this object.
constexpr const char* kMusicSlider = "HubCanvas/Settings/Frame/Music/Slider";

class SettingsRealGameTest : public testing_support::RealGameTest {
protected:
    // The door and the test share one opener, so the URLs the game opens can be read from the
    // returned pointer. The help test installs it after the hub has started and before any button
    // is tapped.
    std::shared_ptr<FakeUrlOpener> InstallOpener() {
        auto opener = std::make_shared<FakeUrlOpener>();
        ServiceDoors::Set(opener);
        return opener;
    }
    // Waits half a second before looking for the title. ASSERT macros need a void function, and a
    // failure here returns from this helper only, not from the calling test.
    void OpenSettings() {
        ASSERT_TRUE(game.ui().Tap(kSettingsButton));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.SeesText("Settings")) << game.VisibleTextList();
    }
};

TEST_F(SettingsRealGameTest, MusicTurnedOffStaysOffAfterARestart) {
    game.StartToHub();
    OpenSettings();
    EXPECT_TRUE(game.SeesText(*Nilo::App::GetPlayerID()));
    // The handle is pulled far to the left, and the volume must then be exactly 0, so the value
    // has to stop at the slider's low end.
    ASSERT_TRUE(game.ui().Drag(kMusicHandle, {-1000, 0}));
    game.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Nilo::App::m_PlayerProfile->_Volume, 0);
    game.CloseWindow();

    // Read only after the window has closed, so this checks what the program left in storage and
    // not the profile still in memory.
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ((*stored)["_Volume"].get<float>(), 0);

    // The second start has to bring the 0 back from storage. It is checked first in the profile,
    // then in the slider once the panel is open again.
    game.StartToHub();
    EXPECT_FLOAT_EQ(Nilo::App::m_PlayerProfile->_Volume, 0);
    OpenSettings();
    auto* slider = testing_support::UiDriver::Find(kMusicSlider)->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Settings/Frame/Close"));
    game.StepSeconds(0.2);
    EXPECT_FALSE(game.SeesText("Settings"));
}

TEST_F(SettingsRealGameTest, HelpOpensTheSupportPopupWhoseButtonsMailAndOpenTheSurvey) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game starts.
    std::ofstream(game.DataFile("services.json")) << R"({"support_email":"help@tambrel.example"})";
    game.StartToHub();
    auto opener = InstallOpener();
    OpenSettings();
    ASSERT_TRUE(game.TapText("Help"));
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.SeesText("Need help?")) << game.VisibleTextList();

    ASSERT_TRUE(game.TapText("Email us"));
    // Fatal on a wrong count, because the next check indexes the list.
    ASSERT_EQ(opener->opened.size(), 1u);
    // rfind with position 0 can match only at the start, so 0 means the URL begins with this text.
    // What follows the prefix is left open.
    EXPECT_EQ(opener->opened[0].rfind("mailto:help@tambrel.example?subject=Support&body=Please%20type", 0),
              0u)
        << opener->opened[0];
    ASSERT_TRUE(game.TapText("Survey"));
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[1].rfind("https://", 0), 0u);
}

TEST_F(SettingsRealGameTest, HapticsSwitchIsStoredWithTheProfile) {
    game.StartToHub();
    // Taken before the tap, so the test holds whichever way the switch stands by default.
    const bool before = Nilo::App::m_PlayerProfile->_HapticsEnabled;
    OpenSettings();
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Settings/Frame/Haptics/Toggle"));
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_HapticsEnabled, !before);
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_HapticsEnabled"].get<bool>(), !before);
}

}  // namespace
