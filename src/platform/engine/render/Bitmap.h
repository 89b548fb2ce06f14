#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Surface;

namespace engine {

// One pixel as stored: 8 bits a channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static constexpr Color32 From(Color c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

// An RGBA picture in memory, rows stored top first (as PNG files and SDL surfaces keep them).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Every pixel fully opaque (false for an empty picture).
    bool IsOpaque() const;

    // In screen coordinates: origin bottom-left, y up, as pointer positions are given. Outside the
    // picture: a clear pixel.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Rows top first, 4 bytes a pixel (R, G, B, A).
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

    bool WritePng(const std::filesystem::path& file) const;
    // An empty image (and a log line) when the file cannot be read.
    static Bitmap ReadPng(const std::filesystem::path& file);
    // The pixels of an SDL surface of any format, which it frees; empty for a null surface or one
    // that cannot be converted.
    static Bitmap TakeSurface(SDL_Surface* surface);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
