#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Nilo {

// Proposes user names such as SunnyFox42: an adjective, a noun and a number from 1 to 998, drawn
// from one generator kept for the whole run. A repeated word is drawn more often. Every name it
// makes passes the user-name rule.
class RandomNameGenerator {
public:
    static const std::array<std::string_view, 94> Adjectives;
    static const std::array<std::string_view, 270> Nouns;

    static std::string GenerateRandomName();
};

}  // namespace Nilo
