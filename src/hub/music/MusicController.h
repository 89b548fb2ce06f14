#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/RandomGenerator.h"

namespace Nilo {

// The one player of background music and sound effects. The music source plays the selected song
// once; the playlist routine moves on to the next owned song in the shuffle when it ends. A scene
// may have no controller: callers ask Instance() first.
class MusicController : public SingletonComponent<MusicController> {
public:
    struct SoundEffect {
        float volume = 1;                     // the effect's own loudness
        std::string clip;                     // an audio asset name
        std::vector<std::string> variations;  // played instead half of the time, one at random
    };
    struct KeyValuePair {
        Enums::SoundEffects SoundEffect = Enums::SoundEffects::ButtonClick;
        struct MusicController::SoundEffect Properties;
    };
    static constexpr std::string_view SoundEffectsFile = "content/sound_effects.json";

    engine::Ref<engine::AudioSource> _BGM;
    engine::Ref<engine::AudioSource> _SoundEffectSource;
    std::vector<KeyValuePair> _SoundEffects;
    std::map<Enums::SoundEffects, struct SoundEffect> _SoundEffectsDict;
    bool isMusicPaused = false;
    engine::TweenHandle bgmTween;

    // The rows of a JSON object of effect name -> {"clip", "volume", "variations"}, in the file's
    // order; a row that cannot be read is logged and left out, the others stay.
    static std::vector<KeyValuePair> ReadSoundEffects(std::string_view json);
    // The game's own table (SoundEffectsFile); none (logged) when the file cannot be read.
    static std::vector<KeyValuePair> LoadSoundEffects();

    // Plays the effect once, at its volume times the player's effect volume. Silent without a
    // profile, an effects source, a row for it, or with the effect volume at 0. Won and Lose dim
    // the music for a while.
    void PlaySoundEffect(Enums::SoundEffects ef);
    // Puts the clip (an audio asset name) on the music source and plays it; the clip already there
    // is left alone unless onlyOne. With callSongChange the registry's song-change event follows
    // with the profile's selected song.
    void SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange);
    void StopImmediately();
    void ResumeImmediately();
    // From silence to the player's music volume over `time` seconds; nothing when it plays.
    void PlayImmediately(float time);
    // Fades the music to `volume` over `speed` seconds and holds it paused, then after `duration`
    // seconds brings it back over 0.5 s.
    void DimMainMusic(float duration, float volume, float speed);
    // The player's music volume at once.
    void UpdateBGVolume();

    // The clip set last, as named; empty before the first.
    const std::string& currentClip() const { return currentClip_; }
    // The generator of the effects' variations: its own, so that a sound never moves the seeded
    // levels of the games.
    engine::RandomGenerator& variationRandom() { return random_; }

protected:
    void Awake() override;

private:
    engine::Routine MusicPlaybackLoop();
    engine::Routine MusicVolume();

    std::string currentClip_;
    engine::RandomGenerator random_{0x5eed};
    engine::TweenHandle dimDown_;
    engine::TweenHandle dimBack_;
};

}  // namespace Nilo
