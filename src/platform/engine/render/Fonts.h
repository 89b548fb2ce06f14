#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Engine.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Fonts through SDL2_ttf, opened once per name, pixel size and style. A font named "Title" is
// "<assets>/fonts/Title.ttf"; an empty name, or a font that is not there, falls back to the
// game's default face (logged once per name).
class Fonts final : public EngineModule {
public:
    Fonts();
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Null only when no font at all can be opened.
    TTF_Font* Get(std::string_view name, int pixelSize, FontStyle style = FontStyle::Normal);
    // A key naming the same font as Get, for caches of drawn text.
    static std::string Key(std::string_view name, int pixelSize, FontStyle style);

private:
    std::string FileFor(std::string_view name);

    bool ready_ = false;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
