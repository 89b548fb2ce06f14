#pragma once

#include <vector>

#include "platform/services/FakeScript.h"
#include "platform/services/ScreenCapture.h"

namespace engine::services {

// Screen capture for tests: writes no file; answers the source's picture (or `picture` when no
// source is set) as the script's "CaptureToFile" reply says.
class FakeScreenCapture final : public ScreenCapture {
public:
    FakeScript script;
    ScreenPicture picture{2, 2, std::vector<std::uint8_t>(16, 255)};
    std::vector<std::filesystem::path> files;

    Task<ScreenPicture> CaptureToFile(std::filesystem::path file) override {
        files.push_back(std::move(file));
        std::optional<ScreenPicture> taken = source_ ? source_() : picture;
        return script.Answer("CaptureToFile", taken.value_or(ScreenPicture{}));
    }
};

}  // namespace engine::services
