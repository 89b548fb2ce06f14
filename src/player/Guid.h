#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/StaticResets.h"

namespace Nilo {

// A 128-bit id in the usual 8-4-4-4-12 text form. The saves stamp every write with a new one.
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;
    using Source = std::function<Guid()>;

    constexpr Guid() = default;  // all zeros
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    // A new random (version 4) id from the installed source. Its own generator, never the global
    // one: a save must not shift the gameplay draws a saved game replays. Main thread only.
    static Guid NewGuid();
    // Tests install a source that hands out known ids. An empty source is logged and ignored.
    static void SetSource(Source source);
    static void ResetSource();
    TAMBREL_STATICS_RESET(ResetSource);

    // Lower-case 8-4-4-4-12 hex.
    std::string ToString() const;
    // The 8-4-4-4-12 form, 32 digits alone, or either of them in braces or parentheses, in
    // either case. Nothing for anything else.
    static std::optional<Guid> Parse(std::string_view text);

    const Bytes& bytes() const { return bytes_; }
    bool IsEmpty() const { return *this == Guid(); }
    constexpr bool operator==(const Guid&) const = default;

private:
    Bytes bytes_{};
};

}  // namespace Nilo
