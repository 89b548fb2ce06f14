#pragma once

#include "platform/services/ScreenCapture.h"

namespace engine::services {

// Writes what the source gives as a PNG file, at once.
class LocalScreenCapture final : public ScreenCapture {
public:
    Task<ScreenPicture> CaptureToFile(std::filesystem::path file) override;
};

}  // namespace engine::services
