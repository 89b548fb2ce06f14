/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from PNG files through SDL.
 * Reading goes through TakeSurface, which brings any surface to the one layout the pixel methods
 * rely on. Failures come back as an empty picture or false.
 */
#include "platform/engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/system/Log.h"

namespace engine {

// Negative sizes become 0 and give an empty picture. The buffer size is computed from the clamped
// members, so width_ and height_ must stay declared before pixels_.
Bitmap::Bitmap(int width, int height, Color32 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color32 Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Rows are stored top first while y counts from the bottom, hence the flip. In a picture 10
    // wide and 4 high, (2, 0) lies in row 3, at byte (3 * 10 + 2) * 4 = 128.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Bitmap::IsOpaque() const {
    if (empty()) return false;
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255) return false;
    return true;
}

bool Bitmap::WritePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("Cannot write an empty picture to " + file.string());
        return false;
    }
    // The surface borrows pixels_ without copying, so freeing it later leaves the picture intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels_.data()), width_, height_, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Cannot wrap a picture for writing: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("Cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

Bitmap Bitmap::ReadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Warning("Cannot read the picture " + file.string() + ": " + IMG_GetError());
        return {};
    }
    Bitmap image = TakeSurface(loaded);
    if (image.empty()) Log::Warning("Cannot convert the picture " + file.string() + ": " + SDL_GetError());
    return image;
}

Bitmap Bitmap::TakeSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // This also frees the source when the conversion failed and rgba is null, so the surface is
    // consumed on either path.
    if (rgba != surface) SDL_FreeSurface(surface);
    if (!rgba) return {};
    Bitmap image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL surface may pad its rows, while this buffer has no gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(
            image.data() + static_cast<std::size_t>(row) * image.pitch(),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
            static_cast<std::size_t>(image.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
