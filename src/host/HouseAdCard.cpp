/*
 * Holds one ad and the seconds it has been up; drawing and presses both follow from these. Present
 * starts the count, Advance feeds it, and Press ends the ad once the countdown is over. The card
 * and button rectangles are worked out afresh from the screen size, so the button is pressed where
 * it is drawn only if Press and Draw work with the same size.
 */
#include "host/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/render/FontLibrary.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Sprite.h"

namespace host {

namespace {

const engine::Color kSky(0xD8 / 255.0f, 0xF1 / 255.0f, 1.0f);
const engine::Color kInk(0x4A / 255.0f, 0x35 / 255.0f, 0x48 / 255.0f);
const engine::Color kCream(0xFF / 255.0f, 0xFB / 255.0f, 0xF2 / 255.0f);

// One line of text, centred on `centre`, `size` points high (narrowed to fit `maxWidth`).
void Line(engine::RenderTarget& target, std::string_view text, engine::Vec2 centre, int size, bool bold,
          float maxWidth, engine::Color color) {
    auto* font =
        engine::FontLibrary::Instance().FontFor(engine::FontLibrary::kDefaultFace, size, bold, false, 'A');
    engine::Vec2 measured = target.MeasureLine(font, text);
    // Text that measures nothing is left out, which also keeps the division below from dividing by
    // zero.
    if (measured.x <= 0 || measured.y <= 0) return;
    // Text is only ever shrunk, and in both directions alike: 500 wide in a space of 400 gives 0.8
    // for width and height.
    const float fit = std::min(1.0f, maxWidth / measured.x);
    const float w = measured.x * fit, h = measured.y * fit;
    target.DrawLine(engine::QuadOf(engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h)), font, text,
                    color);
}

}  // namespace

void HouseAdCard::Present(const engine::services::AdInfo& ad, std::function<void()> close) {
    ad_ = ad;
    close_ = std::move(close);
    shown_ = 0;
}

void HouseAdCard::Advance(double seconds) {
    // Time counts only while an ad is up, and a negative step counts as none, so the countdown
    // cannot run backwards.
    if (ad_) shown_ += std::max(0.0, seconds);
}

double HouseAdCard::secondsLeft() const {
    return std::max(0.0, kCountdownSeconds - shown_);
}

engine::Rect HouseAdCard::Card(int width, int height) {
    // The card keeps its picture's shape and fills most of the screen.
    const float w =
        std::min(static_cast<float>(width) * 0.8f, static_cast<float>(height) * 0.8f * 1000 / 640);
    // On a 1280 by 720 screen the width allows 1024 and the height 900, so the card is 900 by 576
    // with its corner at (190, 72).
    const float h = w * 640 / 1000;
    return {(static_cast<float>(width) - w) / 2, (static_cast<float>(height) - h) / 2, w, h};
}

engine::Rect HouseAdCard::CloseButton(int width, int height) {
    const engine::Rect card = Card(width, height);
    const float size = card.height * 0.16f;
    // A quarter of the button hangs over the card's top right corner: on a card 576 high it is
    // about 92 across and sticks out by 23.
    return {card.xMax() - size * 0.75f, card.yMax() - size * 0.75f, size, size};
}

bool HouseAdCard::Press(engine::Vec2 at, int width, int height) {
    if (!ad_ || secondsLeft() > 0 || !CloseButton(width, height).Contains(at)) return false;
    // The callback is moved out and the card cleared before the call, so covering() is already
    // false while it runs and an ad presented from inside it is not wiped afterwards.
    auto close = std::move(close_);
    ad_.reset();
    close_ = nullptr;
    if (close) close();
    return true;
}

void HouseAdCard::Draw(engine::RenderTarget& target) const {
    if (!ad_) return;
    const int width = target.width(), height = target.height();
    target.Clear(kSky);
    const engine::Rect card = Card(width, height);
    auto cardPicture = engine::Sprite::Load("ads/house_ad_card");
    target.DrawSprite(engine::QuadOf(card), cardPicture.get(), engine::Color::white());

    // Text sizes and offsets are scaled from a picture 640 high: on a card 576 high the unit is
    // 0.9, and size 44 becomes 39 after the cut to a whole number.
    const float unit = card.height / 640;  // the picture's pixels
    const float cx = card.x + card.width / 2;
    const bool rewarded = ad_->format == engine::services::AdFormat::Rewarded;
    Line(target, rewarded ? "Tambrel  -  rewarded house ad" : "Tambrel  -  house ad",
         {cx, card.yMax() - 80 * unit}, static_cast<int>(44 * unit), true, card.width * 0.8f, kCream);
    Line(target, "Thanks for playing with Nilo!", {cx, card.y + card.height * 0.64f},
         static_cast<int>(56 * unit), true, card.width * 0.56f, kInk);
    Line(target, ad_->placement.empty() ? std::string("(no placement)") : ad_->placement,
         {cx, card.y + card.height * 0.4f}, static_cast<int>(34 * unit), false, card.width * 0.56f, kInk);

    const double left = secondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 while Press still
    // refuses.
    const std::string footer =
        left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left)))
                 : std::string(rewarded ? "Reward earned - tap X to close" : "Tap X to close");
    Line(target, footer, {cx, card.y + 70 * unit}, static_cast<int>(38 * unit), left <= 0, card.width * 0.8f,
         kInk);
    // The button appears under the same condition that lets Press accept it.
    if (left <= 0) {
        auto closePicture = engine::Sprite::Load("ads/house_ad_close");
        target.DrawSprite(engine::QuadOf(CloseButton(width, height)), closePicture.get(),
                          engine::Color::white());
    }
}

}  // namespace host
