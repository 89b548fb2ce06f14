#pragma once

#include "platform/engine/Component.h"

namespace engine {

// The ears of the game; its volume scales every sound.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
