/*
 * Works on code points rather than bytes, so that a cut never leaves half a UTF-8 sequence.
 */
#include "platform/engine/ui/LineEdit.h"

#include "platform/system/Strings.h"

namespace engine {

std::string LineEdit::Limit(std::string line, int maxCharacters) {
    // A negative limit also means no limit; testing it first keeps the cast to an unsigned type
    // from seeing a negative number.
    if (maxCharacters <= 0 || Strings::CodePointCount(line) <= static_cast<std::size_t>(maxCharacters))
        return line;
    return Strings::FromCodePoints(
        Strings::ToCodePoints(line).substr(0, static_cast<std::size_t>(maxCharacters)));
}

std::string LineEdit::Type(std::string line, std::string_view typed) {
    for (char32_t c : Strings::ToCodePoints(typed))
        if (c >= 0x20 && c != 0x7F) Strings::AppendUtf8(line, c);
    return line;
}

std::string LineEdit::Backspace(std::string_view line) {
    std::u32string characters = Strings::ToCodePoints(line);
    // An empty line stays empty, as pop_back on an empty string is undefined.
    if (!characters.empty()) characters.pop_back();
    return Strings::FromCodePoints(characters);
}

}  // namespace engine
