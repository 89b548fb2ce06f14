/*
 * Drives the background music and the one-shot effects through two audio sources. Awake picks the
 * sources, starts the selected song, copies the effect rows into a lookup map and launches two
 * routines, so the rows must be in place before it runs. One routine polls the music source and
 * asks the registry for a clip when there is none or the song has ended. isMusicPaused tells a
 * deliberate pause from a finished song: the pause, resume and dim code keeps it in step with the
 * source, or the poll would change songs during a pause.
 */
#include "hub/music/MusicController.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Tween.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kDimBackSeconds = 0.5f;

// Full volume stands in when there is no profile, so a fade or a start still has a target.
float ProfileMusicVolume() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_Volume : 1.0f;
}

// A volume fade of the source from wherever it stands when the fade starts (after `onStart`).
TweenHandle FadeVolume(const Ref<AudioSource>& source, float to, float seconds,
                       std::function<void()> onStart = {}) {
    // Both callbacks share this start value through the pointer: OnStart rewrites it once any
    // delay is over, and the step callback then reads the fresh number. Fading from 0.8 to 0, t =
    // 0.25 gives 0.8 + (0 - 0.8) * 0.25 = 0.6.
    auto from = std::make_shared<float>(source ? source->volume() : 0.0f);
    return DOVirtual::Float(0, 1, seconds,
                            [source, from, to](float t) {
                                if (source) source->SetVolume(*from + (to - *from) * t);
                            })
        .OnStart([source, from, onStart = std::move(onStart)] {
            if (onStart) onStart();
            *from = source ? source->volume() : 0.0f;
        })
        .SetTarget(source);
}

}  // namespace

std::vector<MusicController::KeyValuePair> MusicController::ReadSoundEffects(std::string_view json) {
    std::vector<KeyValuePair> rows;
    const JsonParseResult parsed = Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("The sound-effect table is not a JSON object" +
                   (parsed.error.empty() ? std::string() : ": " + parsed.error) + "; effects stay silent");
        return rows;
    }
    for (const auto& [name, entry] : parsed.value.items()) {
        const auto effect = EnumNames<Enums::SoundEffects>::Parse(name);
        const auto clip = entry.is_object() ? entry.find("clip") : entry.end();
        // The tests run left to right: clip is dereferenced only once it is known not to be
        // entry.end(), which also stands in for a row that is no object.
        if (!effect || !entry.is_object() || clip == entry.end() || !clip->is_string() ||
            clip->get<std::string>().empty()) {
            Log::Error("Sound-effect table: the row \"" + name + "\" cannot be read and is left out");
            continue;
        }
        KeyValuePair row;
        row.SoundEffect = *effect;
        row.Properties.clip = clip->get<std::string>();
        row.Properties.volume = Json::GetFloat(entry, "volume", 1);
        // Variations are optional and filtered singly: an entry that is empty or not a string is
        // dropped without a log line, and the row stays.
        if (auto it = entry.find("variations"); it != entry.end() && it->is_array())
            for (const auto& variation : *it)
                if (variation.is_string() && !variation.get<std::string>().empty())
                    row.Properties.variations.push_back(variation.get<std::string>());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MusicController::KeyValuePair> MusicController::LoadSoundEffects() {
    const auto path = Assets::Path(SoundEffectsFile);
    if (auto text = Files::ReadAll(path)) return ReadSoundEffects(*text);
    Log::Error("No sound-effect table at " + path.string() + "; effects stay silent");
    return {};
}

void MusicController::Awake() {
    SetInstance(this);
    // A tagged source replaces the one already assigned; without it the field keeps what it had.
    if (GameObject* tagged = GameObject::FindWithTag("Audio"))
        if (auto* source = tagged->GetComponent<AudioSource>()) _SoundEffectSource = source;
    if (!_BGM) _BGM = gameObject()->AddComponent<AudioSource>();
    if (ReferenceHolder::Exists() && App::m_PlayerProfile) {
        auto songs = SongsManager::Instance();
        if (auto song = songs ? songs->GetSelectedSong() : nullptr) SetNewBGMSound(song->Clip, false, true);
        _BGM->SetVolume(App::m_PlayerProfile->_Volume);
        StartRoutine(MusicPlaybackLoop());
    }
    // A looping source would not stop by itself, and MusicPlaybackLoop takes that stop as its cue
    // for another clip.
    _BGM->loop = false;
    _SoundEffectsDict.clear();
    // Of two rows for one effect the later wins. PlaySoundEffect reads this map, not the rows.
    for (const auto& row : _SoundEffects) _SoundEffectsDict[row.SoundEffect] = row.Properties;
    StartRoutine(MusicVolume());
}

Routine MusicController::MusicPlaybackLoop() {
    while (true) {
        if (_BGM && (!_BGM->clip() || (!_BGM->isPlaying() && !isMusicPaused)))
            if (auto registry = ReferenceHolder::Instance()) registry->GetMusicClip(true);
        // Real time, so the poll goes on while the game's time scale is 0.
        co_await WaitSecondsRealtime(1);
    }
}

Routine MusicController::MusicVolume() {
    while (true) {
        co_await WaitSeconds(4);
        AudioListener::SetVolume(1);
    }
}

void MusicController::PlaySoundEffect(Enums::SoundEffects ef) {
    if (!App::m_PlayerProfile || !_SoundEffectSource) return;
    const auto it = _SoundEffectsDict.find(ef);
    // Leaving here at effect volume 0 also skips the dimming below, so Won and Lose do not
    // interrupt the music when effects are off.
    if (it == _SoundEffectsDict.end() || App::m_PlayerProfile->_SFXVolume <= 0) return;
    const struct SoundEffect& row = it->second;
    std::string_view clip = row.clip;
    // With three variations, a draw below 0.5 picks index 0, 1 or 2, so each is heard about one
    // time in six and the main clip the other half.
    if (!row.variations.empty() && random_.value() < 0.5f)
        clip = row.variations[static_cast<std::size_t>(
            random_.Range(0, static_cast<int>(row.variations.size())))];
    if (ef == Enums::SoundEffects::Won || ef == Enums::SoundEffects::Lose) DimMainMusic(4, 0, 0.1f);
    // A clip whose file is missing loads as null (the engine says so once) and plays nothing.
    if (auto loaded = AudioClip::Load(clip))
        _SoundEffectSource->PlayOneShot(
            loaded, row.volume * std::clamp(App::m_PlayerProfile->_SFXVolume, 0.0f, 1.0f));
}

void MusicController::SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange) {
    AudioSource* source = _BGM.get();
    if (!source) {
        Log::Error("_BGM is null");
        return;
    }
    // The comparison is by name and ignores whether the source is still playing, so restarting the
    // same clip takes onlyOne.
    if (clip == currentClip_ && !onlyOne) return;
    currentClip_ = clip;
    source->SetClip(clip);
    source->Play();
    if (callSongChange && App::m_PlayerProfile && ReferenceHolder::SongChange.ListenerCount() > 0)
        ReferenceHolder::SongChange.Raise(App::m_PlayerProfile->_SelectedSong);
}

void MusicController::StopImmediately() {
    // Without this flag the poll would take the silent source for a finished song.
    isMusicPaused = true;
    if (_BGM) _BGM->Pause();
}

void MusicController::ResumeImmediately() {
    AudioSource* source = _BGM.get();
    if (!source) return;
    // UnPause carries a paused song on from where it stood. If the source is still silent
    // afterwards, a clip is requested when it has none, and Play is the last resort.
    source->UnPause();
    isMusicPaused = false;
    if (source->isPlaying()) return;
    if (!source->clip())
        if (auto registry = ReferenceHolder::Instance()) registry->GetMusicClip(true);
    if (_BGM && !_BGM->isPlaying()) _BGM->Play();
}

void MusicController::PlayImmediately(float time) {
    AudioSource* source = _BGM.get();
    if (!source) {
        Log::Warning("Missing BGM audio source");
        return;
    }
    if (source->isPlaying()) return;
    source->SetVolume(time > 0 ? 0.0f : ProfileMusicVolume());
    source->Play();
    // The earlier fade must go before the new one starts, or both would write the volume. For time
    // = 2 and a profile volume of 0.8, the new one climbs from 0 to 0.8 in two seconds.
    bgmTween.Kill();
    if (time > 0) bgmTween = FadeVolume(_BGM, ProfileMusicVolume(), time).SetEase(Ease::InSine);
    isMusicPaused = false;
}

void MusicController::DimMainMusic(float duration, float volume, float speed) {
    if (!_BGM) return;
    // FadeVolume tags its tweens with the source, so this ends a running PlayImmediately fade as
    // well as both halves of an earlier dim.
    Tween::KillAll(_BGM);
    Ref<AudioSource> source = _BGM;
    dimDown_ = FadeVolume(source, volume, speed).OnComplete([this, source] {
        isMusicPaused = true;
        if (source) source->Pause();
    });
    // The delay counts from this call, not from the end of the fade down. For DimMainMusic(4, 0,
    // 0.1f) the music is paused at about 0.1 s, plays again at 4 s and is back at full player
    // volume at 4.5 s.
    dimBack_ = FadeVolume(source, ProfileMusicVolume(), kDimBackSeconds, [this, source] {
                   if (source) source->Play();
                   isMusicPaused = false;
               }).SetDelay(duration);
}

void MusicController::UpdateBGVolume() {
    if (!_BGM || !App::m_PlayerProfile) return;
    _BGM->SetVolume(App::m_PlayerProfile->_Volume);
}

}  // namespace Nilo
