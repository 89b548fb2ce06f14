/*
 * Plays clips through SDL_mixer, giving each started sound a voice number that maps to a mixer
 * channel. Load decodes a file to the opened device's format, and Start plays a view into those
 * samples. Later calls go through ChannelOf, because a channel may have moved on to another sound.
 * If audio cannot be opened, ready_ stays unset, nothing loads and Start returns 0.
 */
#include "platform/engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <string>

#include "platform/system/Log.h"

namespace engine {
namespace {
// Upper limit on sounds at once, one-shots included; when all channels are busy a new sound is not
// played.
constexpr int kChannels = 32;
int MixerVolume(float v) {
    // Adding 0.5 rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.4 and
    // becomes 38.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
// The sound library prints its own lines on stderr when a machine has no sound card; SDL reports
// the same failure, which is logged once below.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

MixerAudioDevice::MixerAudioDevice() {
    snd_lib_error_set_handler(&QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Cannot start SDL audio, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Cannot open the sound device, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 2;
    // The device may open with another format than requested, and lengths and offsets depend on
    // the real one. 16-bit stereo gives 4 bytes per frame.
    Mix_QuerySpec(&frequency_, &format, &channels);
    bytesPerFrame_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    Mix_AllocateChannels(kChannels);
    ready_ = true;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!ready_) return;
    // Channels must be silent before the voices go, since the mixer plays from the chunks they
    // own.
    Mix_HaltChannel(-1);
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<AudioClip> MixerAudioDevice::Load(const std::string& name, const std::filesystem::path& file) {
    Mix_Chunk* chunk = ready_ ? Mix_LoadWAV(file.string().c_str()) : nullptr;
    if (!chunk) {
        Log::Warning("Cannot read the sound " + file.string() + ": " + Mix_GetError());
        return std::nullopt;
    }
    AudioClip clip;
    clip.name = name;
    // Decoded bytes to seconds: 176400 bytes at 4 per frame and 44100 Hz make 1 second.
    clip.length = static_cast<double>(chunk->alen) / bytesPerFrame_ / frequency_;
    clip.samples = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return clip;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.channel < 0) return -1;
    const Voice& v = it->second;
    // Comparing chunks shows whether the channel still plays this voice or was reused after it
    // ended. Mix_Playing also counts paused channels, so a paused voice can still be resumed.
    return Mix_GetChunk(v.channel) == v.part.get() && Mix_Playing(v.channel) ? v.channel : -1;
}

int MixerAudioDevice::Start(const AudioClip& clip, double offset, bool loop, float volume) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
    if (!ready_ || !chunk) return 0;
    Uint32 skip =
        static_cast<Uint32>(std::max(0.0, offset) * frequency_) * static_cast<Uint32>(bytesPerFrame_);
    if (skip >= chunk->alen) return 0;
    Voice v;
    v.part =
        std::make_unique<Mix_Chunk>(Mix_Chunk{0, chunk->abuf + skip, chunk->alen - skip, MIX_MAX_VOLUME});
    v.samples = clip.samples;
    // A view from part-way would loop only its own tail; the source restarts it at the clip's end.
    v.channel = Mix_PlayChannel(-1, v.part.get(), loop && skip == 0 ? -1 : 0);
    if (v.channel < 0) {
        Log::Warning("No free sound channel for \"" + clip.name + "\"");
        return 0;
    }
    // A channel keeps the volume of its previous sound, so each start sets its own.
    Mix_Volume(v.channel, MixerVolume(volume));
    voices_.emplace(++lastVoice_, std::move(v));
    return lastVoice_;
}

void MixerAudioDevice::Pause(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioDevice::Resume(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioDevice::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    // Erased after the halt, because this frees the chunk the channel was playing. Voices that
    // ended by themselves also stay in the map until this call.
    voices_.erase(voice);
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void MixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
    if (!ready_ || !chunk) return;
    // Plays the clip's own chunk with no voice entry, so it cannot be paused or stopped
    // individually.
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void MixerAudioDevice::SetMasterVolume(float volume) {
    if (ready_) Mix_MasterVolume(MixerVolume(volume));
}

}  // namespace engine
