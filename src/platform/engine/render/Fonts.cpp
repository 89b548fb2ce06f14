/*
 * Opens fonts on demand and keeps each one under a key of name, pixel size and style. A request is
 * looked up first; on a miss the name is resolved to a file, the font is opened and styled, and
 * the result is stored. One set of strings remembers what has been logged, for names and files
 * alike.
 */
#include "platform/engine/render/Fonts.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/render/Assets.h"
#include "platform/system/Log.h"

namespace engine {
namespace {
// The default face ships with the game's packages (fonts-dejavu-core).
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};
}  // namespace

Fonts::Fonts() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts must be closed while the library is still running, so this loop comes before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

std::string Fonts::Key(std::string_view name, int pixelSize, FontStyle style) {
    return std::string(name) + '|' + std::to_string(pixelSize) + '|' + std::to_string(static_cast<int>(style));
}

std::string Fonts::FileFor(std::string_view name) {
    std::error_code ec;
    if (!name.empty()) {
        auto file = Assets::Path("fonts/" + std::string(name) + ".ttf");
        if (std::filesystem::exists(file, ec)) return file.string();
        // insert reports true only the first time, so one name asked for in many sizes warns once.
        if (reported_.insert(std::string(name)).second)
            Log::Warning("The font \"" + std::string(name) + "\" is missing (" + file.string() +
                         "); using the default face");
    }
    auto bundled = Assets::Path("fonts/Default.ttf");
    if (std::filesystem::exists(bundled, ec)) return bundled.string();
    for (const char* file : kSystemFonts)
        if (std::filesystem::exists(file, ec)) return file;
    return {};
}

TTF_Font* Fonts::Get(std::string_view name, int pixelSize, FontStyle style) {
    if (!ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::string key = Key(name, pixelSize, style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string file = FileFor(name);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        // The enum values equal SDL2_ttf's style bits (bold 1, italic 2), so the cast is enough.
        TTF_SetFontStyle(font, static_cast<int>(style));
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (reported_.insert("|" + file).second) {
        Log::Error("Cannot open a font for text (" + (file.empty() ? std::string("none found") : file) +
                   "): " + TTF_GetError());
    }
    // A null is stored too, so a failed open is not tried again on each call.
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace engine
