/*
 * Plays sound effects through one audio source and background music through another. Awake loads
 * the effect table that PlaySoundEffect looks up, so effects find no clip before it has run. The
 * music methods work on the shared currentClip_, isPaused and fade_: SetNewBGMSound chooses the
 * clip, and PlayImmediately, StopImmediately and ResumeImmediately control its playback. Player
 * volumes are read from the profile at the time of each call.
 */
#include "hub/MusicController.h"

#include <algorithm>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void MusicController::Awake() {
    SetInstance(this);
    const auto path = engine::Assets::Path("audio/sound_effects.json");
    if (auto text = engine::Files::ReadAll(path))
        soundEffects = ReadSoundEffects(*text);
    else
        engine::Log::Warning("No sound-effect table at " + path.string() + "; effects stay silent");
}

std::map<Enums::SoundEffects, MusicController::SoundEffectClip> MusicController::ReadSoundEffects(
    std::string_view json) {
    std::map<Enums::SoundEffects, SoundEffectClip> table;
    const engine::JsonParseResult parsed = engine::Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        engine::Log::Error("The sound-effect table is not a JSON object: " + parsed.error);
        return table;
    }
    for (const auto& [name, entry] : parsed.value.items()) {
        const auto effect = engine::EnumNames<Enums::SoundEffects>::Parse(name);
        // An entry that is not an object ends up with an empty clip name, so the test below
        // rejects it together with unknown effect names.
        const std::string clip = entry.is_object() ? engine::Json::GetString(entry, "clip") : "";
        if (!effect || clip.empty()) {
            engine::Log::Error("Sound-effect table: skipped the entry \"" + name + "\"");
            continue;
        }
        SoundEffectClip& out = table[*effect];
        out.clip = clip;
        out.volume = engine::Json::GetFloat(entry, "volume", 1);
        if (auto it = entry.find("alternates"); it != entry.end() && it->is_array())
            for (const auto& alternate : *it)
                if (alternate.is_string()) out.alternates.push_back(alternate.get<std::string>());
    }
    return table;
}

void MusicController::PlaySoundEffect(Enums::SoundEffects effect) {
    if (!App::m_PlayerProfile || !_SFXSource) return;
    const float volume = std::clamp(App::m_PlayerProfile->_SFXVolume, 0.0f, 1.0f);
    const auto it = soundEffects.find(effect);
    if (it == soundEffects.end()) {
        // insert reports true only for a new element, which limits the warning to one per effect.
        // The lookup comes before the volume test, so a missing entry is reported even when
        // effects are muted.
        if (reportedMissing_.insert(effect).second)
            engine::Log::Warning("No clip for the sound effect " +
                                 engine::EnumNames<Enums::SoundEffects>::ToName(effect));
        return;
    }
    if (volume <= 0) return;
    const SoundEffectClip& entry = it->second;
    std::string_view clip = entry.clip;
    // The upper bound is exclusive, so this draws 0 or 1. With two alternates the main clip plays
    // half of the time and each alternate a quarter.
    if (!entry.alternates.empty() && engine::Random::Range(0, 2) == 0)
        clip = entry.alternates[engine::Random::Range(0, static_cast<int>(entry.alternates.size()))];
    // A clip whose file is missing loads as null (the engine says so once) and plays nothing.
    if (auto loaded = engine::AudioClip::Load(clip)) _SFXSource->PlayOneShot(loaded, entry.volume * volume);
}

void MusicController::PlayImmediately(float fadeSeconds) {
    engine::AudioSource* source = _BGMSource.get();
    if (!source) {
        engine::Log::Warning("Music source is missing; the music stays off");
        return;
    }
    // Music already playing keeps its current volume and any fade under way.
    if (source->isPlaying()) return;
    const float volume = App::m_PlayerProfile ? App::m_PlayerProfile->_Volume : 1.0f;
    // An older fade must end before the volume is set, or its next step would overwrite the new
    // value.
    fade_.Kill();
    source->SetVolume(fadeSeconds > 0 ? 0.0f : volume);
    source->Play();
    isPaused = false;
    if (fadeSeconds <= 0) return;
    // The fade can outlast the source, so the callback holds a reference it can test instead of
    // the raw pointer.
    engine::Ref<engine::AudioSource> target = source;
    fade_ = engine::DOVirtual::Float(0, volume, fadeSeconds, [target](float v) {
                if (target) target->SetVolume(v);
            }).SetTarget(this);
}

void MusicController::SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange) {
    engine::AudioSource* source = _BGMSource.get();
    if (!source) {
        engine::Log::Warning("Music source is missing; " + std::string(clip) + " was not played");
        return;
    }
    // A repeated request leaves here without restarting the clip, clearing isPaused or raising the
    // song-change event.
    if (clip == currentClip_ && !onlyOne) return;
    currentClip_ = clip;
    source->SetClip(clip);
    source->Play();
    isPaused = false;
    if (callSongChange && App::m_PlayerProfile)
        ReferenceHolder::SongChange.Raise(App::m_PlayerProfile->_SelectedSong);
}

// Pauses instead of stopping and keeps currentClip_, so ResumeImmediately can continue the same
// song. isPaused is set even without a source.
void MusicController::StopImmediately() {
    if (_BGMSource) _BGMSource->Pause();
    isPaused = true;
}

void MusicController::UpdateBGVolume() {
    if (!_BGMSource || !App::m_PlayerProfile) return;
    // A running fade would otherwise replace this volume at its next step.
    fade_.Kill();
    _BGMSource->SetVolume(App::m_PlayerProfile->_Volume);
}

// Tries three steps in turn: unpause, then start the current clip if nothing is playing after
// that, then ask the registry for a song if no clip was ever set.
void MusicController::ResumeImmediately() {
    isPaused = false;
    engine::AudioSource* source = _BGMSource.get();
    if (!source) return;
    source->UnPause();
    if (source->isPlaying()) return;
    if (!currentClip_.empty())
        source->Play();
    else if (auto registry = ReferenceHolder::Instance())
        registry->GetMusicClip(true);
}

}  // namespace Nilo
