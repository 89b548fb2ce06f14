#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/services/AdMediation.h"

namespace engine {
class RenderTarget;
}

namespace host {

// The local house ad as the window shows it: a full-screen card naming the ad's placement, with a
// countdown; once it has run out, the close button ends the ad. While the card is up it is all the
// window draws: the game steps no frames, as a phone suspends a game under a full-screen ad.
class HouseAdCard {
public:
    static constexpr double kCountdownSeconds = 5;

    // Puts the ad on screen; `close` ends it (called once).
    void Present(const engine::services::AdInfo& ad, std::function<void()> close);
    bool covering() const { return ad_.has_value(); }
    // Real seconds on the card's countdown.
    void Advance(double seconds);
    double secondsLeft() const;
    // A press at a screen point (origin bottom-left) of a screen of this size. True when it closed
    // the ad: only on the close button, and only after the countdown.
    bool Press(engine::Vec2 at, int width, int height);
    void Draw(engine::RenderTarget& target) const;

    // Where the close button sits on a screen of this size.
    static engine::Rect CloseButton(int width, int height);

private:
    static engine::Rect Card(int width, int height);

    std::optional<engine::services::AdInfo> ad_;
    std::function<void()> close_;
    double shown_ = 0;
};

}  // namespace host
