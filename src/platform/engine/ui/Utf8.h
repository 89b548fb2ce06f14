#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back; malformed bytes read as U+FFFD.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
    static int CountCodePoints(std::string_view text);
    // The first `count` code points of the text.
    static std::string_view Prefix(std::string_view text, int count);
    // Upper case for Latin, Greek and Cyrillic letters; other scripts have none.
    static char32_t ToUpper(char32_t cp);
};

}  // namespace engine
