/*
 * Checks the playback clock of AudioSource and the reading of clip lengths from sound files,
 * without listening to any output. Small WAV and Ogg files are written byte by byte into a
 * temporary folder that Assets is pointed at, so every clip has a known length. The tests then
 * step frames by fixed amounts and compare the source's time with the sum of the steps during
 * which it was free to run. Pausing a source, pausing the listener and going to the background
 * each hold that clock, and the tests check how these combine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioModule.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/ClipFile.h"
#include "platform/system/Assets.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

void Put32(std::vector<char>& out, std::uint32_t v) {
    // Lowest byte first, as both file formats need: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// A mono 8-bit WAV of `seconds` of a quiet square wave, with a chunk before "fmt " to skip.
void WriteWav(const std::filesystem::path& file, double seconds, std::uint32_t rate = 8000) {
    // The fraction is dropped: 1.25 s at 11025 Hz gives 13781 samples, a little under the length
    // asked for.
    std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<char> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    text("RIFF");
    // Counts everything after this field: 48 bytes of tags, headers and small chunks plus the
    // samples. For 2 s at 8000 Hz that is 16048.
    Put32(out, 4 + 8 + 3 + 1 + 8 + 16 + 8 + samples);
    text("WAVE");
    text("LIST");
    // The chunk declares 3 bytes but takes up 4 with its padding. A reader that steps by the
    // declared size alone would miss the "fmt " tag.
    Put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    text("fmt ");
    Put32(out, 16);
    // The format fields in order: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. At one byte per sample the two rates are equal.
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate);
    Put16(out, 1);
    Put16(out, 8);
    text("data");
    Put32(out, samples);
    // Unsigned 8-bit sound is silent at 128, so 116 and 140 swing 12 to each side. The level
    // changes every 20 samples.
    for (std::uint32_t i = 0; i < samples; ++i) out.push_back(static_cast<char>((i / 20) % 2 ? 140 : 116));
    std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

// Two Ogg pages: the Vorbis identification header (48 kHz) and a last page at granule 72000.
void WriteOgg(const std::filesystem::path& file) {
    std::vector<char> out;
    auto page = [&](std::uint64_t granule, const std::vector<char>& body) {
        out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
        // The 64-bit granule is written as two 32-bit halves, the low half first.
        Put32(out, static_cast<std::uint32_t>(granule));
        Put32(out, static_cast<std::uint32_t>(granule >> 32));
        Put32(out, 1);
        Put32(out, 0);
        Put32(out, 0);
        out.push_back(1);
        // The body is described by a single segment length, which holds only below 255 bytes; the
        // bodies here are 30 and 40.
        out.push_back(static_cast<char>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    };
    // Packet type 1, the codec's name, a four-byte version of 0 and two channels; the sample rate
    // follows directly.
    std::vector<char> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    Put32(id, 48000);
    id.resize(30, 0);
    page(0, id);
    // The last granule is the total number of samples, so the length is 72000 / 48000 = 1.5 s.
    page(72000, std::vector<char>(40, 0));
    std::ofstream(file, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSourceTest() {
        Assets::SetFolder(dir.path());
        std::filesystem::create_directories(dir / "sfx");
        WriteWav(dir / "sfx" / "Song.wav", 2.0);
    }
    // The destructor body runs before the members are destroyed, so Assets lets go of the folder
    // before TempDir goes.
    ~AudioSourceTest() override { Assets::ClearFolder(); }

    AudioSource* MakeSource(const char* clip = "sfx/Song") {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Keeps a later enable from starting playback, so that the clock moves only after an
        // explicit Play.
        source->playOnAwake = false;
        // The name is relative to the asset folder and has no extension: "sfx/Song" finds
        // sfx/Song.wav.
        source->SetClip(clip);
        return source;
    }

    testing_support::TempDir dir;
};

TEST_F(AudioSourceTest, APausedSourceResumesWhereItStopped) {
    auto* source = MakeSource();
    ASSERT_TRUE(source->clip());
    EXPECT_NEAR(source->clip()->length, 2.0, 1e-6);
    source->Play();
    StepFrames(30, 0.01);
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Half a second passes while paused, and none of it may count.
    StepFrames(50, 0.01);
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->Play();  // resumes, does not restart
    EXPECT_TRUE(source->isPlaying());
    // Resuming gives 0.3 + 0.2 = 0.5; a restart would have given 0.2.
    StepFrames(20, 0.01);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    source->Pause();
    source->UnPause();
    StepFrames(10, 0.01);
    EXPECT_NEAR(source->time(), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, EndsOrLoopsAtTheEndOfTheClip) {
    auto* once = MakeSource();
    auto* looping = MakeSource();
    looping->loop = true;
    once->Play();
    looping->Play();
    // 2.5 s against a clip of 2 s: one source ends and rewinds to 0, the looping one is 0.5 s into
    // its second round.
    StepFrames(25, 0.1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_DOUBLE_EQ(once->time(), 0);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, StopRewindsAndPlayRestarts) {
    auto* source = MakeSource();
    source->Play();
    StepFrames(5, 0.1);
    source->Play();  // playing: starts again from the top
    // Without the restart the clock would read 0.7 here instead of 0.2.
    StepFrames(2, 0.1);
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    source->Stop();
    EXPECT_DOUBLE_EQ(source->time(), 0);
    // A position set while stopped is where Play begins: 1.5 + 0.2 = 1.7.
    source->SetTime(1.5);
    source->Play();
    StepFrames(2, 0.1);
    EXPECT_NEAR(source->time(), 1.7, 1e-6);
    source->Pause();
    // Seeking while paused replaces the position to resume from: 0.25 + 0.1 = 0.35.
    source->SetTime(0.25);
    source->UnPause();
    StepFrames(1, 0.1);
    EXPECT_NEAR(source->time(), 0.35, 1e-6);
}

TEST_F(AudioSourceTest, RealTimeDrivesTheClockAndBackgroundHoldsIt) {
    auto* source = MakeSource();
    source->Play();
    // Sound follows real time, so a time scale of 0 does not slow it.
    Time::SetTimeScale(0);
    StepFrames(3, 0.1);
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    Time::SetTimeScale(1);
    host().GoToBackground();  // the pause notice silences the game
    StepFrames(3, 0.1);
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    // Being held by the background is not a pause of the source: it still counts as playing and
    // goes on without another Play.
    EXPECT_TRUE(source->isPlaying());
    host().ReturnFromBackground();
    StepFrames(1, 0.1);
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
}

// The listener's pause and the background are separate holds, and a source moves only when neither
// is in force. Of all the frames stepped here, the first and the last are the only ones that count
// for `source`, which gives 0.2 at the end; `late` gets the last one alone.
TEST_F(AudioSourceTest, TheListenersPauseHoldsSourcesUntilLiftedWhateverTheBackgroundDoes) {
    auto* source = MakeSource();
    source->Play();
    StepFrames(1, 0.1);
    AudioListener::SetPause(true);
    StepFrames(2, 0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    host().GoToBackground();
    host().ReturnFromBackground();  // coming back does not lift the listener's pause
    StepFrames(2, 0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    auto* late = MakeSource();
    late->Play();  // started while paused: held too
    StepFrames(1, 0.1);
    EXPECT_DOUBLE_EQ(late->time(), 0);
    AudioListener::SetPause(false);
    host().GoToBackground();  // lifted while in the background: still held by the background
    StepFrames(1, 0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
    host().ReturnFromBackground();
    StepFrames(1, 0.1);
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    EXPECT_NEAR(late->time(), 0.1, 1e-6);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwake) {
    auto* source = MakeSource();
    source->playOnAwake = true;
    source->SetEnabled(false);
    // Enabling is what triggers playOnAwake here, since the source was created with it turned off.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(3, 0.1);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, AMissingClipIsSilentAndLoggedOnce) {
    auto* a = MakeSource("sfx/NoSuchSound");
    auto* b = MakeSource("sfx/NoSuchSound");
    EXPECT_FALSE(a->clip());
    a->Play();
    b->Play();
    // A null clip is accepted here too, and adds no second warning.
    a->PlayOneShot(a->clip());
    Step();
    EXPECT_FALSE(a->isPlaying());
    int lines = 0;
    for (auto& line : log.Lines(LogLevel::Warning))
        if (line.text.find("sfx/NoSuchSound") != std::string::npos) ++lines;
    // Two sources asked for the same missing clip, so the warning is given once per name and not
    // once per request.
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClamped) {
    AudioListener::SetVolume(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsNotThePlayback) {
    auto* source = MakeSource();
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    StepFrames(3, 0.1);
    // Instantiate on a component copies its object and returns the matching component of the copy.
    auto* copy = Instantiate(source);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_DOUBLE_EQ(copy->time(), 0);
}

// A plain TEST without the engine fixture, since measuring a file needs only its path.
TEST(ClipFileTest, MeasuresWavAndOggAndRefusesTheRest) {
    testing_support::TempDir dir;
    WriteWav(dir / "a.wav", 1.25, 11025);
    WriteOgg(dir / "b.ogg");
    // Has the right outer tags but no readable chunks after them, so matching the header alone is
    // not enough for a length.
    std::ofstream(dir / "c.wav") << "RIFF....WAVEjunk";
    std::ofstream(dir / "d.ogg") << "not an ogg file at all, only words";
    // A missing length turns into -1 and fails the comparison. The wider tolerance covers the
    // dropped fraction of a sample.
    EXPECT_NEAR(ClipFile::Length(dir / "a.wav").value_or(-1), 1.25, 1e-3);
    EXPECT_NEAR(ClipFile::Length(dir / "b.ogg").value_or(-1), 1.5, 1e-9);
    EXPECT_FALSE(ClipFile::Length(dir / "c.wav"));
    EXPECT_FALSE(ClipFile::Length(dir / "d.ogg"));
    EXPECT_FALSE(ClipFile::Length(dir / "none.wav"));
}

}  // namespace
