#include "app/PreTitle.h"

#include "app/Config.h"
#include "platform/engine/Scene.h"

namespace Nilo {

void PreTitle::Start() {
    StartRoutine(Boot());
}

engine::Routine PreTitle::Boot() {
    // The window is landscape from the start (both hosts open it so); the frames give the first
    // layout of the screen time to settle before the title is built.
    for (int i = 0; i < FramesBeforeTitle; ++i) co_await engine::EndOfFrame();
    engine::SceneManager::LoadScene(Config::Scenes::titleScene);
}

}  // namespace Nilo
