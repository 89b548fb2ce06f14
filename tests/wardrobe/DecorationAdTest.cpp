// A decoration paid by a rewarded ad, on the manual clock with the ad SDK's test double: an ad
// closed early grants nothing and leaves the preview; a watched one grants it without clovers.
#include <algorithm>
#include <string>

#include "app/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdRewardButton.h"
#include "services/AdTestBed.h"
#include "support/UiDriver.h"
#include "wardrobe/decoration/DecorationShop.h"

namespace {

using engine::services::AdFormat;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::UiDriver;

constexpr const char* kSwing = "06d8f7e9-1a2b-4c4d-b789-d3e4f5a6b7c8";
constexpr const char* kBanner = "DecorationCanvas/DecorationShop/Banner";

class DecorationAdTest : public testing_support::AdTestBed {
protected:
    // The scene is registered before a test asks to go there, and the ads are started before one
    // is made ready. The clover lesson is marked as had, so the shop opens although the balance is
    // only 7.
    DecorationAdTest() {
        engine::SceneManager::Register("Decoration", &Nilo::DecorationScene::Build);
        StartAds();
        MakeReady(AdFormat::Rewarded);
        profile()._CloverTutorial = true;
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 7, false);
    }
    // Time passes even when the tap misses, and the result speaks only of the tap, not of what it
    // led to.
    bool Tap(const std::string& path) {
        const bool tapped = ui.Tap(path);
        StepSeconds(1.2);
        return tapped;
    }
    bool Owned() const {
        const auto& owned = Nilo::App::m_PlayerProfile->_ItemsOwned;
        return std::ranges::find(owned, std::string(kSwing)) != owned.end();
    }
    // Option3 is the bench's swing. False also covers a garden that isn't built yet.
    static bool SwingShown() {
        GameObject* swing = UiDriver::Find("Garden/garden-bench/Option3");
        return swing && swing->activeSelf();
    }
    // Only events for a newly unlocked item count, split by whether an ad paid. A missing property
    // reads as false, so an event without new_unlock is left out.
    int Changes(bool rv) const {
        int n = 0;
        for (const auto& e : analytics->EventsNamed("change_garden_item"))
            n += e.properties.value("rv", false) == rv && e.properties.value("new_unlock", false);
        return n;
    }

    using GameObject = engine::GameObject;
    UiDriver ui{host()};
};

// The same button is tried twice in one visit, so the second ad also shows that the first left
// nothing behind to block it.
TEST_F(DecorationAdTest, AnAdClosedEarlyGrantsNothingAndAWatchedOneGrantsTheSwingForFree) {
    controller->GotoDecorationScene(Nilo::Enums::WorldScene::Garden);
    StepSeconds(3);
    ASSERT_TRUE(UiDriver::Find("DecorationCanvas"));
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate"));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench"));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kSwing + "/PriceParent/Buy"));
    ASSERT_TRUE(SwingShown());
    const std::string bigBuy = std::string(kBanner) + "/BigBuy";

    ASSERT_TRUE(Tap(bigBuy));
    ASSERT_TRUE(ads->isShowing());
    // False closes the ad before its reward is earned.
    ads->Close(false);
    StepSeconds(0.5);
    EXPECT_FALSE(Owned());
    EXPECT_TRUE(SwingShown());  // still the preview
    EXPECT_FALSE(UiDriver::Find(bigBuy)->GetComponent<Nilo::AdRewardButton>());
    EXPECT_EQ(Changes(true), 0);

    // The first ad has been used up, so another must be ready before the second tap.
    MakeReady(AdFormat::Rewarded);
    ASSERT_TRUE(Tap(bigBuy));
    ASSERT_TRUE(ads->isShowing());
    ads->Close(true);
    StepSeconds(0.5);
    EXPECT_TRUE(Owned());
    EXPECT_TRUE(SwingShown());
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 7);
    EXPECT_EQ(profile()._TotalDecorationsUnlocked, 1);
    // One event over both tries: the ad closed early added none.
    EXPECT_EQ(Changes(true), 1);
    EXPECT_FALSE(UiDriver::Find(bigBuy)->activeSelf());
}

}  // namespace
