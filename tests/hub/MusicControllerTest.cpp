// The music player on the hub as the scene builds it: the playlist, pauses, the dim of a win or a
// loss, the effects' own generator, the volume sliders, and how many songs stay decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/HubTest.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "hub/music/VolumeController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioModule.h"
#include "platform/engine/audio/MixerAudioDevice.h"
#include "platform/engine/ui/Slider.h"
#include "platform/system/Random.h"
#include "player/PlayerProfile.h"

namespace {

using engine::AudioSource;
using Effect = Nilo::Enums::SoundEffects;

class MusicControllerTest : public testing_support::HubTest {
protected:
    // The base fixture is built first, so both Instance() calls find the hub it has set up. The
    // helpers below dereference these references without a check.
    MusicControllerTest() {
        music = Nilo::MusicController::Instance();
        songs = Nilo::SongsManager::Instance();
    }
    AudioSource& bgm() { return *music->_BGM; }
    // No clip reads as an empty string, so a silent source fails a comparison with ClipOf instead
    // of reading through null.
    std::string Playing() { return bgm().clip() ? bgm().clip()->name : std::string(); }
    // The song's clip runs out in `seconds`.
    void EndIn(double seconds) { bgm().SetTime(bgm().clip()->length - seconds); }
    // The id must belong to a song in the catalogue, because the result of GetSongById is used
    // unchecked.
    std::string ClipOf(const std::string& id) { return songs->GetSongById(id)->Clip; }

    engine::Ref<Nilo::MusicController> music;
    engine::Ref<Nilo::SongsManager> songs;
};

TEST_F(MusicControllerTest, TheSelectedSongPlaysOnceAndTheNextShuffleSongFollowsWithinASecond) {
    ASSERT_TRUE(music && songs);
    EXPECT_EQ(Playing(), ClipOf(std::string(Nilo::PlayerProfile::DefaultSong)));
    EXPECT_TRUE(bgm().isPlaying());
    // A looping source would not run out, and the playlist moves on when the clip ends.
    EXPECT_FALSE(bgm().loop);
    const auto& owned = profile()._SongsOwned;
    // The second owned song is out of the shuffle: the walk passes it.
    songs->GetSongById(owned[1])->CanShuffle = false;
    // The second pass freezes scaled time, so the change of songs has to run on unscaled time. In
    // both passes the song ends after 0.2 s, which leaves 1.1 s of the 1.3 s for the next one to
    // start.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        const std::string before = profile()._SelectedSong;
        EndIn(0.2);
        StepSeconds(1.3);
        EXPECT_NE(profile()._SelectedSong, before);
        EXPECT_EQ(Playing(), ClipOf(profile()._SelectedSong));
        EXPECT_NE(profile()._SelectedSong, owned[1]);
        EXPECT_TRUE(bgm().isPlaying());
    }
    // The time scale is global to the engine and the last pass left it at 0, which would freeze
    // whatever runs on scaled time afterwards.
    engine::Time::SetTimeScale(1);
}

TEST_F(MusicControllerTest, APauseHoldsThePlaylistUntilTheMusicResumes) {
    const std::string song = profile()._SelectedSong;
    EndIn(0.5);
    music->StopImmediately();
    // Without the pause the song would have ended after 0.5 s and the next one would have followed
    // within a second, so 3 s is long enough to show that the playlist is held.
    StepSeconds(3);
    EXPECT_EQ(profile()._SelectedSong, song);
    EXPECT_TRUE(music->isMusicPaused);
    music->PlayImmediately(0);
    EXPECT_FALSE(music->isMusicPaused);
    // The 0.5 s that were left play out first, then the next song has up to a second to come: 1.5
    // s at most, inside the 2 s stepped.
    StepSeconds(2);
    EXPECT_NE(profile()._SelectedSong, song) << "the song ran out and the next one came";
}

TEST_F(MusicControllerTest, AWinDimsTheMusicForFourSecondsAndASecondWinStartsOver) {
    profile()._Volume = 0.6f;
    music->UpdateBGVolume();
    music->PlaySoundEffect(Effect::Won);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(bgm().volume(), 0);
    EXPECT_TRUE(bgm().isPaused());
    EXPECT_TRUE(music->isMusicPaused);
    StepSeconds(1.85);  // 2 s: a second win
    music->PlaySoundEffect(Effect::Won);
    StepSeconds(2.2);  // 4.2 s: the first dim would be back by now
    EXPECT_TRUE(bgm().isPaused());
    // The second win came at 2 s, so its four seconds end at 6 s. At 6.1 s the music plays again
    // but is still fading in, hence a volume below 0.6; at 6.6 s it is back at the profile's
    // level.
    StepSeconds(1.9);  // 6.1 s
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FALSE(music->isMusicPaused);
    EXPECT_LT(bgm().volume(), 0.6f);
    StepSeconds(0.5);
    EXPECT_NEAR(bgm().volume(), 0.6f, 0.001f);

    // Even music the player paused comes back after a loss.
    music->StopImmediately();
    music->PlaySoundEffect(Effect::Lose);
    // Four seconds of dim and the fade back, the same 4.6 s that passed between the second win and
    // full volume above.
    StepSeconds(4.6);
    EXPECT_TRUE(bgm().isPlaying());

    // With the effects silenced nothing plays and nothing dims.
    profile()._SFXVolume = 0;
    music->PlaySoundEffect(Effect::Won);
    // An audible win has paused the music by 0.15 s, so music still playing at 0.2 s was not
    // dimmed.
    StepSeconds(0.2);
    EXPECT_TRUE(bgm().isPlaying());
}

TEST_F(MusicControllerTest, AnEffectsVariationDrawsFromItsOwnGenerator) {
    // With no variations there would be nothing to draw, and the unchanged shared state below
    // would prove nothing.
    ASSERT_FALSE(music->_SoundEffectsDict.at(Effect::Pop).variations.empty());
    engine::Random::InitState(1234);
    const auto state = engine::Random::state();
    for (int i = 0; i < 20; ++i) music->PlaySoundEffect(Effect::Pop);
    EXPECT_EQ(engine::Random::state(), state);
    // Equal states would mean that nothing had been drawn since seeding. Together with the check
    // above, this shows that the draws happened and where.
    EXPECT_NE(music->variationRandom().state(), engine::RandomGenerator(0x5eed).state());
}

TEST_F(MusicControllerTest, TheSlidersStoreRoundedVolumesAndShowTheMusicAtFull) {
    auto* go = engine::GameObject::Create("Slider");
    // The object stays inactive until _Type is set, so the controller already knows which volume
    // it serves when it is enabled.
    go->SetActive(false);
    auto* slider = go->AddComponent<engine::Slider>();
    auto* volume = go->AddComponent<Nilo::VolumeController>();
    volume->_Type = Nilo::VolumeController::MusicType::Music;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "a new profile's music shows at full";
    // The slider already stands at 1, so it is moved away first to make the next call a real
    // change.
    slider->SetValue(0.3f);
    slider->SetValue(1);
    // The slider runs from 0 to 1 but the music is stored scaled: the rounded value times
    // _BGMVolume. A full slider therefore stores _BGMVolume, not 1.
    EXPECT_FLOAT_EQ(profile()._Volume, Nilo::Config::Settings::_BGMVolume);
    EXPECT_FLOAT_EQ(bgm().volume(), Nilo::Config::Settings::_BGMVolume);
    struct Case {
        float given, stored;
    };
    // Values are rounded to hundredths, and a half goes to the even neighbour: 0.125 is 12.5
    // hundredths and becomes 0.12, where rounding up would give 0.13, while 0.135 becomes 0.14.
    for (const Case c : {Case{0.125f, 0.12f}, Case{0.135f, 0.14f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        volume->VolumeChange(c.given);
        EXPECT_NEAR(profile()._Volume, c.stored * Nilo::Config::Settings::_BGMVolume, 1e-6) << c.given;
    }
    volume->_Type = Nilo::VolumeController::MusicType::SoundEffect;
    volume->VolumeChange(0.125f);
    // The effects' volume is stored as rounded, without the factor the music has.
    EXPECT_FLOAT_EQ(profile()._SFXVolume, 0.12f);
}

// On the mixer's dummy driver (no sound card needed): after the playlist has walked every song,
// only the playing one stays decoded.
TEST_F(MusicControllerTest, AfterEverySongHasPlayedAtMostTwoSongsStayDecoded) {
    // SDL reads this variable when its audio is opened, so it has to be set before the device is
    // made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = engine::Engine::Current().Module<engine::AudioModule>();
    auto mixer = std::make_unique<engine::MixerAudioDevice>();
    ASSERT_TRUE(mixer->ready());
    audio.SetDevice(std::move(mixer));
    auto preview = engine::GameObject::Create("Preview")->AddComponent<AudioSource>();
    for (const auto& song : songs->_AllItems) profile()._SongsOwned.push_back(song->Id);
    for (std::size_t i = 0; i < songs->_AllItems.size(); ++i) {
        registry->GetMusicClip(true);
        // On songs 1, 6, 11 and so on the preview takes a clip of its own beside the playing one,
        // which is why the limit is two and not one.
        if (i % 5 == 0) preview->SetClip(songs->_AllItems[i]->Clip);
        Step();
        int songsDecoded = 0;
        // rfind with position 0 matches at the start of the name alone, so this is a prefix test;
        // its bool adds 1 for a song and 0 for an effect.
        for (const auto& name : audio.DecodedClips()) songsDecoded += name.rfind("music/", 0) == 0;
        ASSERT_LE(songsDecoded, 2) << "after " << i + 1 << " songs";
    }
    audio.SetDevice(nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
