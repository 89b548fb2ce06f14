/*
 * Listener volume and pause live in the current engine's AudioModule rather than in the component,
 * so these static calls need no instance and every AudioListener shares the same values.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioModule.h"

namespace engine {

float AudioListener::volume() {
    return Engine::Current().Module<AudioModule>().listenerVolume();
}
void AudioListener::SetVolume(float volume) {
    Engine::Current().Module<AudioModule>().SetListenerVolume(volume);
}
bool AudioListener::pause() {
    return Engine::Current().Module<AudioModule>().listenerPaused();
}
void AudioListener::SetPause(bool paused) {
    Engine::Current().Module<AudioModule>().SetListenerPaused(paused);
}

}  // namespace engine
