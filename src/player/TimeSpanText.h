#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TimeSpan.h"

namespace Nilo {

// The constant text form of a time span, [-][d.]hh:mm:ss[.fffffff]: days only when there are
// any, the seven fraction digits only when the span has a fraction of a second.
class TimeSpanText {
public:
    static std::string ToConstant(engine::TimeSpan span);
    // The constant form, with one or two hour digits and one to seven fraction digits. Nothing
    // for anything else, hours above 23 and minutes or seconds above 59 among them.
    static std::optional<engine::TimeSpan> ParseConstant(std::string_view text);
};

}  // namespace Nilo
