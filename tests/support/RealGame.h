#pragma once

// The whole game, started the way `tambrel --headless` starts it: the program's storage set-up
// (file preferences, the local service doors) on a temporary data folder and a temporary cloud
// folder, every scene registered, the first scene loaded, the manual clock. Nothing is stood up
// by hand: what the player would see is what the scene builders made.
//
//     class ShopFlowTest : public testing_support::RealGameTest {};
//
//     TEST_F(ShopFlowTest, TheSchoolOpensTheGameSelector) {
//         game.StartToHub();                   // boot, title, account start-up, fade into the hub
//         ASSERT_TRUE(game.TapText("School")); // taps the centre of a visible text
//         game.StepSeconds(1);
//         EXPECT_TRUE(game.SeesText("Word Games")) << game.VisibleTextList();
//         game.CloseWindow();                  // focus loss, then quit, as the window does
//         EXPECT_TRUE(std::filesystem::exists(game.DataFile("files/PlayerProfile.json")));
//         game.StartToHub();                   // a second run on the same folders
//     }
//
// Screen points are in pixels of the 1280x720 screen, origin bottom-left (as pointer input).
// game.ui() taps objects by their path when a text is not the handle; game.host() gives the
// headless host itself (focus, pause, keys, a picture of the frame). The game's log is captured
// and printed when the test fails. game.UseFakeClock() (before Start, or while running) puts the
// wall clock in the test's hands for daily timers. RealGame other(game.cloudDir()) is a second
// data folder on the same cloud folder (a second player today, with its own id); one game runs
// at a time (Quit one before starting the other).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HeadlessHost.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
#include "support/TempDir.h"
#include "support/UiDriver.h"

namespace engine {
class Text;
}

namespace testing_support {

class RealGame {
public:
    static constexpr double kFrame = host::HeadlessHost::kFrame;

    // Fresh temporary data and cloud folders; the game is not started yet.
    RealGame();
    // Fresh data folder, this cloud folder (a second device of the same account's cloud).
    explicit RealGame(const std::filesystem::path& sharedCloudDir);
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Starts the program on this game's folders as a new process would: every static back to its
    // start, the folders and doors configured, the first scene loaded. No frame is stepped.
    void Start(int fps = 60);
    // The next Starts are as `tambrel --dev-tools` (off by default, as for a player).
    void UseDevTools(bool on = true) { devTools_ = on; }
    // A new player's profile is, by default, one that has been through the first-run onboarding
    // (support/Onboarded.h). With this, the next Starts leave a new player's profile as the game
    // makes it, and onboarding shows.
    void MeetOnboarding(bool on = true) { meetOnboarding_ = on; }
    // Steps frames until the hub is the active scene and the fade over it has cleared; false
    // (with the reason in the test's output) when that takes longer than `limitSeconds`.
    bool StepToHub(double limitSeconds = 30);
    // Start, then StepToHub; a test failure when the hub is not reached.
    void StartToHub();
    // The program's end: the quit notices, every object destroyed, the preferences written, and
    // the statics of the run dropped. The folders stay for the next Start.
    void Quit();
    // Closing the window: the focus loss the window host sends first, then Quit.
    void CloseWindow();
    bool running() const { return host_ != nullptr; }
    // The map's places counted as presented: the waiting unlock presentations dropped and the
    // profile's flags for them set (saved with it), so a test of another screen meets the map as
    // a returning player does.
    static void SkipMapPresentations();

    void Step(double seconds = kFrame);
    void StepFrames(int frames, double seconds = kFrame);
    void StepSeconds(double seconds, double frame = kFrame);
    // Steps frames until `done` holds (checked before each frame); false when it still does not
    // after `limitSeconds`.
    bool StepUntil(const std::function<bool()>& done, double limitSeconds = 10, double frame = kFrame);

    // Pointer input at a screen point, then the frames the host steps for it.
    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // The closet stands below the map's first view: the player drags the map up to it and taps it.
    // True when the closet's screen shows.
    bool OpenClosetFromTheMap();
    void LoseFocus();
    void GainFocus();

    // The centre on screen of a drawn text that reads exactly `text` (rich-text tags removed),
    // with layout up to date. Drawn: active, enabled, not fully transparent (its colour and its
    // canvas groups), on screen, and its centre not under an opaque picture drawn after it (a
    // screen opened over it). The topmost such text when there are several.
    std::optional<engine::Vec2> FindText(std::string_view text) const;
    bool SeesText(std::string_view text) const { return FindText(text).has_value(); }
    // Taps the centre of the text; false (nothing tapped) when it is not drawn.
    bool TapText(std::string_view text);
    // Every drawn text, in draw order (for failure messages).
    std::vector<std::string> VisibleTexts() const;
    // The text elements drawn, as FindText counts them, in draw order.
    std::vector<const engine::Text*> DrawnTexts() const;
    std::string VisibleTextList() const;
    // The drawn texts (under the object at `under`, when given) that a player sees run out of
    // their place: letters outside the text's own rectangle, on a button or a name plate (a picture
    // one line of the text fills the height of) into its rounded ends, or a word of a spaced script broken
    // across two lines. One description each (path, text, what is wrong), empty when all fit.
    std::vector<std::string> SpillingTexts(std::string_view under = {}) const;

    std::string ActiveScene() const;
    // When $TAMBREL_TEST_SHOTS names a folder, the frame written there as `name`.png, for a person
    // to look at.
    void Shot(std::string_view name);

    // Replaces the wall clock with a fake one (kept across restarts, as the device's clock is).
    engine::FakeClock& UseFakeClock();

    const std::filesystem::path& dataDir() const { return dataDir_.path(); }
    const std::filesystem::path& cloudDir() const { return cloudDir_; }
    std::filesystem::path DataFile(const std::string& relative) const { return dataDir() / relative; }

    host::HeadlessHost& host();
    UiDriver& ui();
    engine::LogCapture& log() { return log_; }

private:
    engine::LogCapture log_;
    TempDir dataDir_{"tambrel-game-data"};
    std::unique_ptr<TempDir> ownCloud_;
    std::filesystem::path cloudDir_;
    std::shared_ptr<engine::FakeClock> clock_;
    std::unique_ptr<host::HeadlessHost> host_;
    std::unique_ptr<UiDriver> ui_;
    bool devTools_ = false;
    bool meetOnboarding_ = false;
    engine::Subscription onboarded_;
};

// Ends the game's run and empties its data and cloud folders: the next Start meets a new player.
void ForgetThePlayer(RealGame& game);
// A new player's first start, up to a hub the map's presentations leave alone.
void NewPlayerOnTheHub(RealGame& game);
// Runs `check` in each of the game's languages (all but the unset one), each run traced by the
// language's name: `before` runs first (a fresh start, say), then the language is chosen as the
// language list chooses it and the screen is given `settle` seconds.
void InEachLanguage(RealGame& game, double settle, const std::function<void()>& check,
                    const std::function<void()>& before = {});
// One line each, for a failure message.
std::string Lines(const std::vector<std::string>& lines);
// How far the "Title" of a popup frame (a picture of ui/popup_frame, or with a "TitlePlate" of its
// own) stands above or below the middle of its ribbon, in the frame's units; nothing without one.
std::optional<float> TitleOffRibbon(const engine::GameObject& frame);
// Whether `inner` lies whole inside `outer`.
bool Inside(const engine::Rect& inner, const engine::Rect& outer);

// A test with one RealGame, its log printed when the test fails.
class RealGameTest : public ::testing::Test {
protected:
    ~RealGameTest() override;
    RealGame game;
};

}  // namespace testing_support
