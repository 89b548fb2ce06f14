/*
 * Handles UTF-8 text: checking, conversion to and from code points and UTF-16, trimming, case
 * mapping, comparison, splitting, replacing and number formatting. Most of the text walks rest on
 * Decode, which moves an index past one code point or one bad byte, so such loops have no step of
 * their own. Output of code points goes through AppendUtf8, which replaces what UTF-8 cannot
 * carry. Case work uses simple one-to-one mappings that ignore the language. The functions share
 * no state.
 */
#include "platform/system/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/system/Culture.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// Lies above U+10FFFF, so it can never be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at `i` and moves past it; a malformed sequence gives kInvalid and moves
// one byte, so the caller can replace or keep that byte and resynchronise on the next.
char32_t Decode(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside the text.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length;
    // The minimum is the smallest code point that needs this length. It exposes overlong forms: C0
    // 80 decodes to 0, which is below 0x80, and is refused.
    char32_t cp, minimum;
    if ((b0 & 0xE0) == 0xC0)
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    else {
        ++i;
        return kInvalid;
    }
    // Written as a subtraction so that a sequence cut off by the end of the text is caught before
    // its bytes are read.
    if (s.size() - i < length) {
        ++i;
        return kInvalid;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = cp << 6 | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += length;
    return cp;
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Latin Extended-A, the Vietnamese letters (o and u with horn, Latin Extended Additional) and the
// Cyrillic supplements alternate upper/lower in pairs; these ranges start their pairs on an odd
// code point.
bool OddPairsUpper(char32_t c) {
    return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || c == 0x1AF || c == 0x1B0;
}
// The code points left out inside the first range have no partner next to them. Those with a
// partner elsewhere, such as 0x130 and 0x178, are handled one by one in ToLower and ToUpper.
bool PairedRange(char32_t c) {
    return (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 &&
            c != 0x17F) ||
           c == 0x1A0 || c == 0x1A1 || c == 0x1AF || c == 0x1B0 || (c >= 0x1E00 && c <= 0x1E95) ||
           (c >= 0x1EA0 && c <= 0x1EFF) || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) ||
           (c >= 0x4D0 && c <= 0x52F);
}
// Means something only for code points that PairedRange accepts. 0x100 is even and upper, with
// 0x101 as its lower form; 0x139 is odd and upper, with 0x13A below it.
bool IsPairUpper(char32_t c) {
    return OddPairsUpper(c) ? (c & 1) != 0 : (c & 1) == 0;
}

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    // The shortcut casts the result back to one char, so map must turn ASCII into ASCII, as both
    // callers do. On the other path the byte length can change: U+017F takes two bytes and its
    // upper form S takes one.
    if (IsAscii(text)) {
        for (char c : text) out += static_cast<char>(map(static_cast<char32_t>(c)));
        return out;
    }
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        char32_t cp = Decode(text, i);
        if (cp == kInvalid)
            out += text[start];  // keep bytes we cannot read rather than lose them
        else
            Strings::AppendUtf8(out, map(cp));
    }
    return out;
}

// Expects bare digits, without sign or decimal point.
std::string GroupDigits(std::string_view digits, const Culture& culture) {
    const std::size_t n = digits.size();
    // Testing n <= 3 first also keeps n - 3 from wrapping. With a minimum of 2, "1234" stays whole
    // because only one digit would stand before the separator, while "12345" is grouped.
    if (n <= 3 || n - 3 < static_cast<std::size_t>(culture.minimumGroupingDigits)) return std::string(digits);
    std::string out;
    out.reserve(n + n / 3 * culture.groupSeparator.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: for seven digits that
        // is at i = 1 and i = 4, giving 1, 3 and 3 digits.
        if (i > 0 && (n - i) % 3 == 0) out += culture.groupSeparator;
        out += digits[i];
    }
    return out;
}

}  // namespace

bool Strings::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (Decode(text, i) == kInvalid) return false;
    return true;
}

void Strings::AppendUtf8(std::string& out, char32_t cp) {
    // Guarantees valid UTF-8 whatever comes in, and this is also how FromUtf16 gets its
    // replacement for a lone surrogate.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string Strings::ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    bool bad = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = Decode(utf8, i);
        // Only remembered here, so that a text with many bad bytes logs one warning. Each bad byte
        // gives its own U+FFFD.
        bad |= cp == kInvalid;
        out += cp == kInvalid ? ReplacementCharacter : cp;
    }
    if (bad) Log::Warning("text is not valid UTF-8; bad bytes replaced with U+FFFD");
    return out;
}

std::string Strings::FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

// Counts a bad byte as one, so the result equals the length of ToCodePoints, but without the
// allocation or the warning.
std::size_t Strings::CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) Decode(utf8, i);
    return count;
}

std::u16string Strings::ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    bool bad = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = Decode(utf8, i);
        if (cp == kInvalid) {
            bad = true;
            cp = ReplacementCharacter;
        }
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Splits the 20 bits above 0x10000 into two halves of ten. U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    if (bad) Log::Warning("text is not valid UTF-8; bad bytes replaced with U+FFFD");
    return out;
}

std::string Strings::FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    bool bad = false;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The increment consumes the low surrogate, so the loop does not meet it again as an
            // unpaired one.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else {
            bad |= unit >= 0xD800 && unit <= 0xDFFF;
            AppendUtf8(out, unit);  // a lone surrogate comes out as U+FFFD
        }
    }
    if (bad) Log::Warning("UTF-16 text has unpaired surrogates; replaced with U+FFFD");
    return out;
}

// Returns a view into the caller's text, so that text must outlive the result. Bad bytes are not
// white space and stop the trimming.
std::string_view Strings::TrimStart(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i;
        char32_t cp = Decode(text, next);
        if (cp == kInvalid || !IsWhiteSpace(cp)) break;
        i = next;
    }
    return text.substr(i);
}

std::string_view Strings::TrimEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // Step back to the lead byte of the last code point.
        std::size_t start = end - 1;
        // Goes back over continuation bytes only, and at most to a four-byte sequence.
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t next = start;
        char32_t cp = Decode(text, next);
        // The code point must end exactly at end. For a space followed by a stray 0x80, the step
        // back lands on the space, which decodes to one byte and stops short, so the stray byte is
        // kept.
        if (cp == kInvalid || next != end || !IsWhiteSpace(cp)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view Strings::Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// Maps one code point to one code point, block by block; what no rule covers is returned
// unchanged. The holes in the ranges matter: 0xD7 is the multiplication sign, not a letter.
char32_t Strings::ToLower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    if (PairedRange(c)) return IsPairUpper(c) ? c + 1 : c;
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Not a strict inverse of ToLower: several lower forms share one upper form, so U+0131 gives I,
// which goes back to i. U+00DF has no single upper form here and stays as it is.
char32_t Strings::ToUpper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    if (PairedRange(c)) return IsPairUpper(c) ? c : c - 1;
    if ((c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F)) return c - 0x20;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

std::string Strings::ToLower(std::string_view text) {
    return MapCase(text, [](char32_t c) { return ToLower(c); });
}
std::string Strings::ToUpper(std::string_view text) {
    return MapCase(text, [](char32_t c) { return ToUpper(c); });
}

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Up then down folds the letters with two lower forms together (σ/ς, s/ſ).
    auto fold = [](char32_t c) { return ToLower(ToUpper(c)); };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t ai = i, bj = j;
        char32_t ca = Decode(a, i), cb = Decode(b, j);
        if (ca == kInvalid || cb == kInvalid) {
            // An unreadable byte equals only the same unreadable byte at the same point in the
            // walk.
            if (ca != cb || a[ai] != b[bj]) return false;
        } else if (fold(ca) != fold(cb)) {
            return false;
        }
    }
    // Both texts must be used up. Byte lengths cannot be compared beforehand, because equal
    // letters may differ in size, as s and U+017F do.
    return i == a.size() && j == b.size();
}

std::vector<std::string> Strings::Split(std::string_view text, std::string_view separator, bool skipEmpty) {
    std::vector<std::string> parts;
    // An empty separator would be found at the same place forever, so the text is returned as one
    // part.
    if (separator.empty()) {
        if (!(skipEmpty && text.empty())) parts.emplace_back(text);
        return parts;
    }
    for (std::size_t start = 0;;) {
        std::size_t found = text.find(separator, start);
        std::string_view part =
            text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start);
        // Empty parts count unless skipped: "a,,b" gives three parts, "a," gives two, and an empty
        // text gives one empty part.
        if (!(skipEmpty && part.empty())) parts.emplace_back(part);
        if (found == std::string_view::npos) break;
        start = found + separator.size();
    }
    return parts;
}

std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Without this the search would keep matching at start and never move on.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes after the match in the source, so inserted text is never searched again.
    // Replacing "aa" with "b" in "aaa" gives "ba".
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;
         start = found + from.size()) {
        out.append(text, start, found - start);
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

std::string Strings::FormatNumber(std::int64_t value, const Culture& culture) {
    // Through the unsigned magnitude so INT64_MIN has one too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    // The sign is added after grouping so that it is not counted as a digit.
    return (value < 0 ? "-" : "") +
           GroupDigits(std::string_view(digits, static_cast<std::size_t>(end - digits)), culture);
}

std::string Strings::FormatNumber(double value, int decimals, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
    if (decimals < 0 || decimals > 9) {
        Log::Warning("FormatNumber: " + std::to_string(decimals) + " decimals is out of 0..9; clamped");
        decimals = std::clamp(decimals, 0, 9);
    }
    char buffer[400];  // the largest double in fixed notation with 9 decimals fits
    // Formatting the absolute value keeps the minus sign away from GroupDigits. to_chars writes a
    // '.' whatever the locale, and the culture's own separator is put in below.
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals)
            .ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // With 0 decimals there is no point, and substr then takes the whole text. For -1234.5 with 2
    // decimals the text is "1234.50": "1234" is grouped, "50" follows the decimal separator, and
    // the sign comes last.
    std::size_t point = text.find('.');
    std::string out = GroupDigits(text.substr(0, point), culture);
    if (point != std::string_view::npos)
        out += culture.decimalSeparator + std::string(text.substr(point + 1));
    // "-0.00" reads as a bug to a player; only show the sign on something that is not zero.
    bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
    return (value < 0 && !allZero ? "-" : "") + out;
}

}  // namespace engine
