#pragma once

#include <memory>
#include <string>

#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "player/Guid.h"

namespace records_test {

// An id with its last byte set, for texts a test can spell out.
inline Nilo::Guid NumberedGuid(int n) {
    Nilo::Guid::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    bytes[15] = static_cast<std::uint8_t>(n);
    return Nilo::Guid(bytes);
}

// Installs a fake clock (and, with `numberedIds`, ids 1, 2, 3, ... in turn) for one test.
class FixedWorld {
public:
    explicit FixedWorld(engine::DateTime utcNow, engine::TimeSpan offset = engine::TimeSpan())
        : clock_(std::make_shared<engine::FakeClock>(utcNow, offset)) {
        engine::Clock::SetSource(clock_);
        Nilo::Guid::SetSource([next = 0]() mutable { return NumberedGuid(++next); });
    }
    ~FixedWorld() { engine::Clock::ResetSource(); }
    FixedWorld(const FixedWorld&) = delete;
    FixedWorld& operator=(const FixedWorld&) = delete;

    engine::FakeClock& clock() { return *clock_; }
    // Sets the clock to this local wall time.
    void SetLocal(engine::DateTime local) {
        clock_->SetUtcNow((local - clock_->OffsetAt(local)).WithKind(engine::DateTimeKind::Utc));
    }

private:
    std::shared_ptr<engine::FakeClock> clock_;
};

}  // namespace records_test
