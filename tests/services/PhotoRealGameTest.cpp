// Taking, showing and sharing a photo of the hub in the game as the program starts it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/ServiceDoors.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/PhotoAnimation.h"
#include "services/RemoteConfigValues.h"
#include "services/ScreenshotManager.h"
#include "support/RealGame.h"

namespace {

using namespace engine::services;
using Nilo::EconomyFunctionsLocal;
using Gold = Nilo::Enums::Currency;

constexpr const char* kShareSong = "a3e4c5d6-7b8f-4a1b-9c2d-0e1f2a3b4c5d";

bool Owns(const char* id) {
    const auto& owned = Nilo::App::m_PlayerProfile->_SongsOwned;
    return std::ranges::find(owned, id) != owned.end();
}

class PhotoRealGameTest : public testing_support::RealGameTest {
protected:
    void TakePhoto() {
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/CameraButton"));
        game.StepSeconds(0.6);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/PhotoPopup/Take/Shutter"));
        game.StepSeconds(1.2);
    }
    std::filesystem::path PhotoFile() const { return game.DataFile("persistent/CameraScreenshot.png"); }
};

TEST_F(PhotoRealGameTest, ThePhotoIsTheFrameDrawnAndTheSecondReplacesTheFirst) {
    game.UseFakeClock();  // the hub's countdowns hold still between the two pictures
    game.StartToHub();
    // Pictures and glyphs are made on their first drawing; the comparison is of two later ones.
    (void)game.host().RenderFrame();
    auto* camera = Nilo::ScreenshotManager::inst.get();
    ASSERT_NE(camera, nullptr);
    camera->TakeScreenshot();
    game.Step();
    const engine::Bitmap drawn = game.host().RenderFrame();
    const engine::Bitmap first = engine::Bitmap::ReadPng(PhotoFile());
    ASSERT_EQ(first.width(), drawn.width());
    ASSERT_EQ(first.height(), drawn.height());
    // The same frame drawn again: pictures that had just changed size or colour may now come from
    // the renderer's copies of them, which round their soft edges a few levels apart.
    int differ = 0;
    for (int i = 0; i < first.pitch() * first.height(); ++i)
        differ += std::abs(first.data()[i] - drawn.data()[i]) > 12;
    EXPECT_EQ(differ, 0);

    TakePhoto();  // the HUD steps aside for it
    const engine::Bitmap second = engine::Bitmap::ReadPng(PhotoFile());
    EXPECT_FALSE(std::equal(second.data(), second.data() + second.pitch() * second.height(), first.data()));
    EXPECT_TRUE(game.SeesText("Share")) << game.VisibleTextList();
}

TEST_F(PhotoRealGameTest, SharesPayOnceWhenDoneAndNothingWhenCancelled) {
    game.StartToHub();
    auto sheet = std::make_shared<FakeShareSheet>();
    auto analytics = std::make_shared<FakeProductAnalytics>();
    ServiceDoors::Set(sheet);
    ServiceDoors::Set(analytics);
    Nilo::RemoteConfigValues.RewardShareAmount = 75;
    auto* popup =
        testing_support::UiDriver::Find("HubCanvas/PhotoPopup")->GetComponent<Nilo::PhotoAnimation>();

    popup->SharePhoto();  // nothing taken in this run
    EXPECT_TRUE(sheet->shared.empty());

    TakePhoto();
    EXPECT_TRUE(game.SeesText("75")) << game.VisibleTextList();
    struct Case {
        ShareResult result;
        int gold;
        bool claimed;
    } cases[] = {{ShareResult::NotShared, 0, false},
                 {ShareResult::Unknown, 0, false},
                 {ShareResult::Shared, 75, true}};
    const int start = EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        sheet->outcome.result = c.result;
        ASSERT_TRUE(game.TapText("Share"));
        game.Step();
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES), start + c.gold);
        EXPECT_EQ(Nilo::App::m_PlayerProfile->_PhotoShareRewardClaimed, c.claimed);
    }
    ASSERT_EQ(sheet->shared.size(), 3u);
    EXPECT_EQ(sheet->shared[0].file, PhotoFile());
    EXPECT_EQ(sheet->shared[0].text, "Check out this cute and relaxing garden game!");
    EXPECT_EQ(analytics->EventsNamed("share_photo_reward").size(), 1u);
    EXPECT_FALSE(Owns(kShareSong));
    game.StepSeconds(1.8);
    EXPECT_TRUE(Owns(kShareSong));

    popup->SharePhoto();  // the song's popup is over the photo by now
    game.Step();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES), start + 75);
    EXPECT_EQ(analytics->EventsNamed("share_photo_no_reward").size(), 1u);
}

}  // namespace
