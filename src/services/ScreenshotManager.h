#pragma once

#include <filesystem>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// Takes photos of the game screen: at the end of the frame after a request, the frame just drawn
// is written to "CameraScreenshot.png" in the data folder and kept as a picture.
class ScreenshotManager : public engine::Component {
public:
    static inline engine::Ref<ScreenshotManager> inst;
    static constexpr const char* FileName = "CameraScreenshot.png";

    engine::SpriteRef _LastScreenshot;
    std::filesystem::path _ScreenshotPath;
    bool takeScreenshot = false;

    void TakeScreenshot();
    // The last request ended without a photo (the capture or its file failed).
    bool failed() const { return failed_; }
    // A photo this run has written, to share; empty before the first one.
    const std::filesystem::path& writtenThisRun() const { return written_; }

    static void ResetStatics() { inst = nullptr; }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override { inst = this; }
    void OnEnable() override;

private:
    engine::Routine Listen();

    bool failed_ = false;
    std::filesystem::path written_;
};

}  // namespace Nilo
