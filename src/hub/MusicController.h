#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Nilo {

// Plays the background music and the sound effects. A scene may have none: callers ask Exists()
// first. Which clip each effect plays, and how loud, is data ("audio/sound_effects.json").
class MusicController : public SingletonComponent<MusicController> {
public:
    struct SoundEffectClip {
        std::string clip;                     // an audio asset name
        float volume = 1;                     // the effect's own volume
        std::vector<std::string> alternates;  // played instead half of the time, one at random
    };

    engine::Ref<engine::AudioSource> _BGMSource;
    engine::Ref<engine::AudioSource> _SFXSource;
    std::map<Enums::SoundEffects, SoundEffectClip> soundEffects;
    bool isPaused = false;

    // The effect's clip once on the effects source, at its volume times the player's sound-effect
    // volume. Nothing without a profile, a source, a clip entry, or with the volume at 0; an effect
    // without an entry is logged the first time it is asked for.
    void PlaySoundEffect(Enums::SoundEffects effect);
    // The table from a JSON object of effect name -> {"clip", "volume", "alternates"}; entries
    // that cannot be read are logged and skipped.
    static std::map<Enums::SoundEffects, SoundEffectClip> ReadSoundEffects(std::string_view json);

    // Starts the music from silence, fading to the player's music volume over the given seconds
    // (0: at once). Nothing when it already plays; a warning when there is no music source.
    void PlayImmediately(float fadeSeconds);
    // Plays the clip (an audio asset name). The clip already set is left alone unless onlyOne,
    // which restarts it. With callSongChange the registry's song-change event follows with the
    // profile's selected song.
    void SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange);
    void StopImmediately();
    // The music source takes the player's music volume at once (a fade under way stops there).
    void UpdateBGVolume();
    // Unpauses; with no song set yet it asks the registry for the next one.
    void ResumeImmediately();

    // The clip set last, as named; empty before the first.
    const std::string& currentClip() const { return currentClip_; }

protected:
    void Awake() override;

private:
    engine::TweenHandle fade_;
    std::set<Enums::SoundEffects> reportedMissing_;
    std::string currentClip_;
};

}  // namespace Nilo
