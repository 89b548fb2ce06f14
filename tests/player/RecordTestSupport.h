#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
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

// One case of reading a saved record's text: what it must read and the one kind of line expected.
template <class Record>
struct ReadCase {
    const char* name;
    std::string text;
    std::function<void(const Record&)> check;
    const char* logged = nullptr;  // a fragment of the warning or error expected; none when null
};
template <class Record>
void PrintTo(const ReadCase<Record>& c, std::ostream* os) {
    *os << c.name;
}

// Reads the case's text into a fresh record and checks it, and what was logged.
template <class Record>
void ExpectReads(const ReadCase<Record>& c) {
    Record record;
    engine::LogCapture log;
    record.DeserializeText(c.text);
    c.check(record);
    if (c.logged)
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Warning))
            << "expected a line with: " << c.logged;
    else
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

}  // namespace records_test
