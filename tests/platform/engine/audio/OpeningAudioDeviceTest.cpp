/*
 * Checks an audio device that is usable while the real one is still being opened by a function
 * passed to its constructor. One test holds that function back with a promise, to show which calls
 * wait for it and that earlier settings reach the device afterwards. The other lets the opening
 * yield nothing or throw, and expects clips with a length and voices with a number all the same.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>

#include "platform/engine/audio/OpeningAudioDevice.h"
#include "platform/system/Assets.h"

using namespace engine;

namespace {

// A device that hears what it is told, with clips of a second.
struct HeardDevice final : AudioDevice {
    // Refers to the test's own variable, because the device itself is handed over to its owner and
    // can't be asked later. The variable must outlive the device.
    float& master;
    explicit HeardDevice(float& masterVolume) : master(masterVolume) {}
    std::optional<AudioClip> Load(const std::string& name, const std::filesystem::path&) override {
        AudioClip clip;
        clip.name = name;
        clip.length = 1;
        return clip;
    }
    // A recognisable number: getting 7 back from the outer device proves that the call reached
    // this one.
    int Start(const AudioClip&, double, bool, float) override { return 7; }
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PlayOneShot(const AudioClip&, float) override {}
    void SetMasterVolume(float volume) override { master = volume; }
};

TEST(OpeningAudioDeviceTest, NothingWaitsForTheOpeningUntilTheFirstClipIsRead) {
    // The opener blocks until this promise is set, so the "still opening" state lasts as long as
    // the test needs, without sleeps or timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // No volume set here is negative, so -1 would show that the device was never told one.
    float master = -1;
    OpeningAudioDevice device([released, &master]() -> std::unique_ptr<AudioDevice> {
        released.wait();
        return std::make_unique<HeardDevice>(master);
    });
    // Still opening: the listener's volume is kept for the device, without waiting.
    device.SetMasterVolume(0.25f);
    // Reaching this line shows that neither the constructor nor SetMasterVolume waited: the
    // release comes only afterwards, so waiting would hang the test.
    EXPECT_FALSE(device.opened());
    release.set_value();
    auto clip = device.Load("tick", "tick.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 1);
    EXPECT_TRUE(device.opened());
    EXPECT_EQ(master, 0.25f) << "the device has the volume set while it opened";
    EXPECT_EQ(device.Start(*clip, 0, false, 1), 7);
}

// Without a device (none found, or the opening failed) the clips are measured and play silently.
TEST(OpeningAudioDeviceTest, WithoutADeviceTheGamePlaysSilently) {
    const auto file = Assets::Path("sounds/button_click.ogg");
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the opening failed" : "no device");
        OpeningAudioDevice device([throws]() -> std::unique_ptr<AudioDevice> {
            if (throws) throw std::runtime_error("no sound server");
            return nullptr;
        });
        auto clip = device.Load("button_click", file);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length, 0);
        // The length is known though no samples are held: nothing will be mixed, but code that
        // times itself by the clip still works.
        EXPECT_EQ(clip->samples, nullptr);
        EXPECT_NE(device.Start(*clip, 0, false, 1), 0) << "a silent voice keeps the source's clock";
    }
}

}  // namespace
