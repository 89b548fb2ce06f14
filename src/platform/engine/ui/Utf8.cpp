/*
 * Converts text between UTF-8 and code points and maps letters to capitals. Decode,
 * CountCodePoints and Prefix step through the bytes with the same decoder, so they agree on where
 * each code point ends, even in malformed text. Each step consumes at least one byte, which
 * guarantees that their loops end.
 */
#include "platform/engine/ui/Utf8.h"

namespace engine {
namespace {
// Length of the sequence starting at s[i] and its code point; 1 and U+FFFD when malformed.
int DecodeOne(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the length; 0 marks a stray continuation byte or an invalid lead byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Only one byte is consumed on failure, so decoding resumes at the next: a text ending in E2
    // 82 yields two U+FFFD.
    if (len == 0 || i + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    if (len == 1) {
        cp = b;
        return 1;
    }
    // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for lengths 2 to 4. E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t v = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            cp = 0xFFFD;
            return 1;
        }
        v = (v << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range. The whole sequence is
    // consumed here, so C0 80 yields a single U+FFFD.
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) v = 0xFFFD;
    cp = v;
    return len;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // An upper bound, as a code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += DecodeOne(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

// The value is not checked: a surrogate would be written as three bytes that Decode reads back as
// U+FFFD. For example, 0xE9 becomes C3 A9.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

int Utf8::CountCodePoints(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        char32_t cp;
        i += DecodeOne(text, i, cp);
    }
    return n;
}

std::string_view Utf8::Prefix(std::string_view text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        char32_t cp;
        i += DecodeOne(text, i, cp);
    }
    // A view into the caller's storage, cut between sequences. A count of zero or less gives an
    // empty view, and one past the end gives the whole text.
    return text.substr(0, i);
}

char32_t Utf8::ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Also leaves 0xDF as it is, since the result must be one code point.
    if (c < 0xE0) return c == 0xB5 ? 0x39C : c;
    if (c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 letters
    if (c == 0xFF) return 0x178;
    // The excluded codes do not follow the pairing: 0x131, for one, would wrongly become 0x130.
    // They fall through unchanged.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, with the run 0x139-0x148 and 0x179-0x17E shifted by one.
        bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Here the even code is the lower case, so 0x13A becomes 0x139; outside these runs 0x101
        // becomes 0x100.
        if (shifted) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x1A0 && c <= 0x1B0 && (c == 0x1A1 || c == 0x1AF + 1)) return c - 1;  // Vietnamese o-horn, u-horn
    if (c >= 0x1EA0 && c <= 0x1EF9) return (c % 2 == 1) ? c - 1 : c;                  // Vietnamese letters
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;                        // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                                      // Cyrillic
    // These capitals lie before the main block, hence the larger offset: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0x460 && c <= 0x4FF) return (c % 2 == 1) ? c - 1 : c;
    return c;
}

}  // namespace engine
