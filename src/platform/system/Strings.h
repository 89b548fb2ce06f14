#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Culture;

// UTF-8 text helpers. Strings are UTF-8 everywhere; UTF-16 appears only where a format counts
// in 16-bit code units. Invalid input never throws: bad sequences decode as U+FFFD.
class Strings {
public:
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    static bool IsValidUtf8(std::string_view text);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view utf16);  // unpaired surrogates become U+FFFD
    static std::u32string ToCodePoints(std::string_view utf8);
    static std::string FromCodePoints(std::u32string_view codePoints);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    static std::size_t CodePointCount(std::string_view utf8);

    // Unicode white space at either end (ASCII spaces, no-break spaces, the BOM, ...).
    static std::string_view Trim(std::string_view text);
    static std::string_view TrimStart(std::string_view text);
    static std::string_view TrimEnd(std::string_view text);

    // Basic Latin, Latin-1, Latin Extended-A, Vietnamese (and the rest of Latin Extended Additional),
    // Greek and Cyrillic letters; others are kept as they are.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static char32_t ToLower(char32_t c);
    static char32_t ToUpper(char32_t c);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.starts_with(prefix);
    }
    static bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
    // An empty separator gives the whole text as the only part.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          bool skipEmpty = false);
    // Every occurrence, left to right; an empty `from` leaves the text alone.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);

    // Whole numbers with the culture's thousands separator: 1,234,567 / 1.234.567 / 1 234 567.
    static std::string FormatNumber(std::int64_t value, const Culture& culture);
    // Fixed decimals (0 to 9) with the culture's separators, rounded to the nearest.
    static std::string FormatNumber(double value, int decimals, const Culture& culture);
};

}  // namespace engine
