#pragma once

#include <string>

#include "platform/services/ScreenCapture.h"

namespace engine::services {

// Writes a picture as a PNG file image (8-bit RGBA, zlib from the system).
class PngEncoder {
public:
    // Empty when the picture is not valid.
    static std::string Encode(const ScreenPicture& picture);
};

}  // namespace engine::services
