#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game needs to know about a player's culture to write numbers and dates the way they
// expect. A small built-in table; not a full locale database.
class Culture {
public:
    std::string name;            // "en-US"
    std::string groupSeparator;  // between thousands groups, UTF-8
    std::string decimalSeparator;
    int minimumGroupingDigits = 1;  // 2 in cultures that write 1234 but 12.345
    // Short date and time, in .NET-style pattern letters: d dd M MM yyyy h hh H HH mm ss tt;
    // any other character is literal.
    std::string shortDateTimePattern;
    std::string amDesignator;
    std::string pmDesignator;

    // Looks the name up exactly, then ignoring case, then by its language ("de-AT" uses "de-DE");
    // an unknown name is logged and gives the invariant culture.
    static const Culture& Get(std::string_view name);
    static const Culture& Invariant();
};

}  // namespace engine
