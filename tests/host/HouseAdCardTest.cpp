/*
 * Checks when a house ad can be closed and what it draws. The fixture presents an ad in its
 * constructor, so each test starts with a covering card and a full countdown, and `closed` counts
 * the calls of the closing callback. Time passes for the card only through Advance, which lets the
 * tests stop just before and just after the countdown's end.
 */
#include <gtest/gtest.h>

#include "host/HouseAdCard.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "support/EngineTest.h"

namespace {

using engine::services::AdFormat;
using host::HouseAdCard;

class HouseAdCardTest : public testing_support::EngineTest {
protected:
    HouseAdCardTest() {
        card.Present({"0a1b2c3d4e5f6071", AdFormat::Rewarded, "House", "", "REWARDED_SONG_UNLOCK"},
                     [this] { ++closed; });
    }

    engine::Vec2 CloseCentre() const {
        const engine::Rect button = HouseAdCard::CloseButton(kWidth, kHeight);
        return {button.x + button.width / 2, button.y + button.height / 2};
    }
    // Draws the card afresh on its own target, so two calls with an Advance between them show what
    // the time changed.
    engine::Color32 PixelAt(engine::Vec2 at) {
        engine::OffscreenTarget screen(kWidth, kHeight);
        card.Draw(screen.target());
        return screen.Read().GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    static constexpr int kWidth = 1280, kHeight = 720;
    HouseAdCard card;
    int closed = 0;
};

TEST_F(HouseAdCardTest, TheAdClosesOnlyOnItsButtonAndOnlyAfterTheCountdown) {
    EXPECT_TRUE(card.covering());
    EXPECT_FALSE(card.Press(CloseCentre(), kWidth, kHeight));
    // First 0.1 seconds short of the end, then 0.2 more, which is 0.1 past it.
    card.Advance(HouseAdCard::kCountdownSeconds - 0.1);
    EXPECT_FALSE(card.Press(CloseCentre(), kWidth, kHeight));
    card.Advance(0.2);
    EXPECT_FALSE(card.Press({kWidth / 2.0f, kHeight / 2.0f}, kWidth, kHeight));
    EXPECT_TRUE(card.Press(CloseCentre(), kWidth, kHeight));
    EXPECT_FALSE(card.covering());
    // The card no longer covers, so the same press is refused and the callback is not called
    // twice.
    EXPECT_FALSE(card.Press(CloseCentre(), kWidth, kHeight));
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdCardTest, TheCardCoversTheScreenAndShowsItsCloseButtonWhenTheCountdownEnds) {
    const engine::Color32 corner = PixelAt({4, 4});
    const engine::Color32 middle = PixelAt({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NE(corner, middle);  // the card over the full-screen ground
    const engine::Color32 buttonBefore = PixelAt(CloseCentre());
    card.Advance(HouseAdCard::kCountdownSeconds);
    EXPECT_NE(PixelAt(CloseCentre()), buttonBefore);
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("is missing"), std::string::npos) << line.text;
}

}  // namespace
