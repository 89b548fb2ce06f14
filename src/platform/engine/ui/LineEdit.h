#pragma once

#include <string>
#include <string_view>

namespace engine {

// The edits typing makes to the line of an input field, counted in characters (code points), so a
// limit or a backspace never splits a letter.
//
// These live apart from InputField.cpp: the UTF-8 helpers (system Text) and the UI Text component
// share their name, so no one file can see both.
class LineEdit {
public:
    // The first `maxCharacters` characters of the line; all of it for a limit of 0.
    static std::string Limit(std::string line, int maxCharacters);
    // The line with the typed text after it, control characters left out (a line has no breaks).
    static std::string Type(std::string line, std::string_view typed);
    // The line without its last character.
    static std::string Backspace(std::string_view line);
};

}  // namespace engine
