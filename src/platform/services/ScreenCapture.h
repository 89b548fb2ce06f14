#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Task.h"

namespace engine::services {

// The screen's pixels: 8-bit RGBA, rows from the top.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

// Screen capture to a PNG file. The renderer installs the source that reads the pixels of the
// finished frame; the game asks for a capture at the end of a rendered frame. Failures are
// ServiceError.
class ScreenCapture {
public:
    using Source = std::function<std::optional<ScreenPicture>()>;

    virtual ~ScreenCapture() = default;
    void SetSource(Source source) { source_ = std::move(source); }
    // Reads the screen and writes it as PNG to `file` (replacing it); the task gives the picture.
    virtual Task<ScreenPicture> CaptureToFile(std::filesystem::path file) = 0;

protected:
    Source source_;
};

}  // namespace engine::services
