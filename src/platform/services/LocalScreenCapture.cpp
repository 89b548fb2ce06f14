/*
 * Asks the installed source for a picture, encodes it and writes it before returning, so the task
 * is already answered when the caller gets it. Failed checks come back as a ServiceError inside
 * the task.
 */
#include "platform/services/LocalScreenCapture.h"

#include "platform/services/PngEncoder.h"
#include "platform/services/ServiceError.h"
#include "platform/services/StoredFile.h"

namespace engine::services {

Task<ScreenPicture> LocalScreenCapture::CaptureToFile(std::filesystem::path file) {
    auto fail = [](const char* why) {
        return Task<ScreenPicture>::FromError(std::make_exception_ptr(ServiceError(why)));
    };
    if (!source_) return fail("no renderer gives the screen's pixels");
    std::optional<ScreenPicture> picture = source_();
    if (!picture || !picture->valid()) return fail("the renderer gave no picture");
    const std::string png = PngEncoder::Encode(*picture);
    // An empty encoding means failure; testing it first keeps an existing file from being replaced
    // by an empty one.
    if (png.empty() || !Files::WriteAtomic(file, png)) return fail("the screenshot could not be written");
    return Task<ScreenPicture>::FromResult(std::move(*picture));
}

}  // namespace engine::services
