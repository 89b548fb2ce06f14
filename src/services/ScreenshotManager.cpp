/*
 * Turns a request flag into a saved photo. TakeScreenshot clears the last result and raises the
 * flag; the endless Listen routine, started in OnEnable, picks it up at the end of a frame. The
 * outcome is left in _LastScreenshot or failed().
 */
#include "services/ScreenshotManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Sprite.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Folders.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;
using engine::services::ServiceDoors;

void ScreenshotManager::OnEnable() {
    StartRoutine(Listen());
}

void ScreenshotManager::TakeScreenshot() {
    _LastScreenshot = nullptr;
    failed_ = false;
    takeScreenshot = true;
}

Routine ScreenshotManager::Listen() {
    while (true) {
        co_await EndOfFrame();
        if (!takeScreenshot) continue;
        // Lowered before the capture is awaited, so a request made in the meantime survives and is
        // served at a later frame end.
        takeScreenshot = false;
        const std::filesystem::path file = Folders::PersistentDataPath() / FileName;
        _ScreenshotPath = file;
        try {
            services::ScreenPicture picture = co_await ServiceDoors::screenCapture().CaptureToFile(file);
            Bitmap pixels(picture.width, picture.height);
            std::copy(picture.rgba.begin(), picture.rgba.end(), pixels.data());
            _LastScreenshot = Sprite::FromBitmap("CameraScreenshot", std::move(pixels));
            // Set last, so a failed capture keeps the path of the earlier photo.
            written_ = file;
        } catch (const std::exception& e) {
            Log::Error(std::string("Screenshot: the photo could not be taken: ") + e.what());
            failed_ = true;
        }
    }
}

}  // namespace Nilo
