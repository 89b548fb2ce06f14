#pragma once

#include <memory>

#include "platform/system/Clock.h"

namespace Nilo {

// The developer tools' wall clock: the clock the game ran on, moved ahead by a growing amount, so
// a tester can reach the next midnight (a daily gift, a new streak day) without waiting.
class DevClock final : public engine::ClockSource {
public:
    explicit DevClock(std::shared_ptr<engine::ClockSource> base) : base_(std::move(base)) {}

    engine::DateTime UtcNow() const override { return base_->UtcNow() + ahead_; }
    engine::TimeSpan OffsetAt(engine::DateTime utc) const override { return base_->OffsetAt(utc); }
    engine::TimeSpan ahead() const { return ahead_; }

    // Puts the game on a moved clock (once) and moves it ahead by `span` more.
    static void MoveAhead(engine::TimeSpan span);
    // How far the game's clock is ahead of the one it started on.
    static engine::TimeSpan Ahead();

private:
    std::shared_ptr<engine::ClockSource> base_;
    engine::TimeSpan ahead_{};
};

}  // namespace Nilo
