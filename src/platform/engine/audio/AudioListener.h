#pragma once

#include "platform/engine/Component.h"

namespace engine {

// The ears of the game; its volume scales every sound.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
    // Paused, every source holds still (and silent) until the pause is lifted.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
