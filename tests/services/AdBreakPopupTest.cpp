/*
 * Checks that the ad break popup pays its gold notes only for an interstitial that was shown and
 * then closed. The fixture opens the popup first and notes the balance, so each payment is
 * measured as a difference. The tests then ask the ad manager for a show and step frames, and the
 * popup reacts to the manager's reports without being called directly.
 */
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdBreakPopup.h"
#include "services/AdTestBed.h"

namespace {

using engine::services::AdFormat;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;

class AdBreakPopupTest : public testing_support::AdTestBed {
protected:
    AdBreakPopupTest() {
        StartAds();
        popup = registry->OpenPopupByPrefab(registry->_AdBreakPopup, true, 0.8f, -1);
        StepSeconds(0.5);
        gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    }
    engine::Ref<engine::GameObject> popup;
    int gold = 0;
};

TEST_F(AdBreakPopupTest, AnAdThatShowedAndClosedPaysAndThePopupGoes) {
    ASSERT_TRUE(popup);
    MakeReady(AdFormat::Interstitial);
    ASSERT_TRUE(manager().ShowInterstitial("INTER_AFTER_COMPLETE_LEVEL"));
    Step();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold);  // on screen: not yet
    ads->Close();
    Step();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + Nilo::AdBreakPopup::GoldNotes);
    // Stops 0.2 s before the removal time, and the later 0.4 s passes it, so the popup is seen on
    // both sides of the limit.
    StepSeconds(Nilo::AdBreakPopup::RemoveAfterSeconds - 0.2);
    ASSERT_TRUE(popup);
    // The notes have flown to the popup's own counter, which shows the new balance.
    EXPECT_EQ(ui.ReadText("PopupCanvas/PopupParent/AdBreakPopup/Frame/GoldCounter/Amount"),
              EconomyFunctionsLocal::Amount(gold + Nilo::AdBreakPopup::GoldNotes));
    StepSeconds(0.4);
    EXPECT_FALSE(popup);
}

TEST_F(AdBreakPopupTest, AnAdThatNeverShowedPaysNothing) {
    ASSERT_TRUE(popup);
    EXPECT_FALSE(manager().ShowInterstitial("INTER_AFTER_FAIL_LEVEL"));  // nothing loaded
    StepFrames(2);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold);
    EXPECT_FALSE(popup);
}

}  // namespace
