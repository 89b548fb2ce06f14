/*
 * Runs the mixer-backed audio device end to end under SDL's dummy driver, using a WAV file the
 * test writes itself. The file goes into a temporary directory, is loaded into a clip, and the
 * clip is started as a voice whose number then drives pausing, volume, resuming and stopping. The
 * test mostly shows that this order of calls is accepted, since nothing audible can be checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine/audio/MixerAudioDevice.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of silence.
void WriteSilence(const std::filesystem::path& file, int rate, double seconds) {
    // Writes the low byte first, as WAV needs on whatever machine runs this: 22050 is 0x5622, so
    // four bytes come out as 22 56 00 00.
    auto put = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // The sample count is cut to a whole number before doubling, so the data never ends in half a
    // sample: 22050 * 1.5 = 33075 samples, 66150 bytes.
    std::uint32_t bytes = static_cast<std::uint32_t>(rate * seconds) * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    put(out, 36 + bytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, bytes, 4);
    for (std::uint32_t i = 0; i < bytes; ++i) out.put(0);
}

// SDL's dummy driver mixes into nothing, so the real mixer path runs without sound hardware.
TEST(MixerAudioDeviceTest, PlaysFromAnOffsetPausesAndStopsOnTheDummyDriver) {
    // SDL picks its driver when audio is initialised, so this must come before the device is
    // constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::TempDir dir;
    WriteSilence(dir / "tick.wav", 22050, 1.5);
    MixerAudioDevice device;
    if (!device.ready()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    auto clip = device.Load("tick", dir / "tick.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 1.5, 0.01);
    EXPECT_FALSE(device.Load("nothing", dir / "nothing.wav"));

    int voice = device.Start(*clip, 1.0, false, 0.5f);
    EXPECT_NE(voice, 0);
    device.Pause(voice);
    device.SetVolume(voice, 0.2f);
    device.Resume(voice);
    device.PlayOneShot(*clip, 1);
    device.SetMasterVolume(0.5f);
    // Past the end there is nothing left to play.
    EXPECT_EQ(device.Start(*clip, 2.0, false, 1), 0);
    // Stopping twice checks that the number of a voice already stopped is still accepted.
    device.Stop(voice);
    device.Stop(voice);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
