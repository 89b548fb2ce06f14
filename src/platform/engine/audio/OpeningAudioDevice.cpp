/*
 * Runs the given opening function on its own thread and forwards calls to the device it yields.
 * Device() is the gate: its first use collects the result, waiting if need be, falls back to a
 * silent device and applies the stored volume. SetMasterVolume goes through it only once the
 * opening has ended.
 */
#include "platform/engine/audio/OpeningAudioDevice.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/engine/audio/SilentAudioDevice.h"
#include "platform/system/Log.h"

namespace engine {

OpeningAudioDevice::OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

// The opening's thread is waited for by the future; a device it opened that nobody used closes
// with it.
OpeningAudioDevice::~OpeningAudioDevice() = default;

bool OpeningAudioDevice::opened() const {
    // device_ is tested first because get() leaves the future without a state, and wait_for() on
    // such a future is undefined. The zero timeout only polls.
    return device_ || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AudioDevice& OpeningAudioDevice::Device() {
    if (device_) return *device_;
    try {
        // get() works once and rethrows what the opening threw. Either way device_ is filled
        // below, so later calls return at the top.
        device_ = opening_.get();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Opening the sound device failed, playing silently: ") + e.what());
    } catch (...) {
        Log::Warning("Opening the sound device failed, playing silently");
    }
    if (!device_) device_ = std::make_unique<SilentAudioDevice>();
    // A volume set during the opening reached only masterVolume_.
    device_->SetMasterVolume(masterVolume_);
    return *device_;
}

std::optional<AudioClip> OpeningAudioDevice::Load(const std::string& name,
                                                  const std::filesystem::path& file) {
    return Device().Load(name, file);
}
int OpeningAudioDevice::Start(const AudioClip& clip, double offset, bool loop, float volume) {
    return Device().Start(clip, offset, loop, volume);
}
void OpeningAudioDevice::Pause(int voice) {
    Device().Pause(voice);
}
void OpeningAudioDevice::Resume(int voice) {
    Device().Resume(voice);
}
void OpeningAudioDevice::Stop(int voice) {
    Device().Stop(voice);
}
void OpeningAudioDevice::SetVolume(int voice, float volume) {
    Device().SetVolume(voice, volume);
}
void OpeningAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    Device().PlayOneShot(clip, volume);
}

void OpeningAudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = volume;
    if (opened()) Device().SetMasterVolume(volume);
}

}  // namespace engine
