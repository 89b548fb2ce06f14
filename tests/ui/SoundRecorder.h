/*
 * Lets a test trigger sound effects and count them without playing any audio. The stage writes
 * stub files, points the asset folder at them, installs the recording device and only then wakes a
 * music controller. One-shots the controller plays end up in a list shared by device and stage,
 * which Played searches by clip name. The asset folder is a global setting, so one stage should
 * live at a time.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hub/music/MusicController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioModule.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/system/Assets.h"
#include "support/TempDir.h"

namespace testing_support {

// An audio device that writes down each one-shot it is asked to play.
class RecordingAudioDevice final : public engine::AudioDevice {
public:
    struct Shot {
        std::string clip;
        float volume;
    };
    // The audio module owns the device, so the list is shared: the stage can read it without
    // keeping a pointer to the device.
    explicit RecordingAudioDevice(std::shared_ptr<std::vector<Shot>> shots) : shots_(std::move(shots)) {}
    // Ignores the path and decodes nothing. Every clip gets the same length of 0.2 seconds, so
    // stub files are enough.
    std::optional<engine::AudioClip> Load(const std::string& name, const std::filesystem::path&) override {
        engine::AudioClip clip;
        clip.name = name;
        clip.length = 0.2;
        return clip;
    }
    // Gives out voice numbers from 1 upwards, each new. Sounds started this way are not written to
    // the list; only one-shots are.
    int Start(const engine::AudioClip&, double, bool, float) override { return ++voice_; }
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PlayOneShot(const engine::AudioClip& clip, float volume) override {
        shots_->push_back({clip.name, volume});
    }
    void SetMasterVolume(float) override {}

private:
    std::shared_ptr<std::vector<Shot>> shots_;
    int voice_ = 0;
};

// A music controller on an assets folder of its own: the effect table given, one sound file for
// each clip named, and a device that records what plays.
class SoundStage {
public:
    // The order matters: files before the folder is set, device before the controller exists, and
    // the controller's fields before its object is switched on.
    explicit SoundStage(const std::string& table, const std::vector<std::string>& clips) {
        for (const std::string& clip : clips) {
            const auto file = assets_.path() / (clip + ".wav");
            // A clip name may hold folders: "ui/click" needs "ui" made before "ui/click.wav" can
            // be written.
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
        }
        engine::Assets::SetFolder(assets_.path());
        engine::Engine::Current().Module<engine::AudioModule>().SetDevice(
            std::make_unique<RecordingAudioDevice>(shots));
        engine::GameObject* go = engine::GameObject::Create("MusicController");
        go->SetActive(false);
        music = go->AddComponent<Nilo::MusicController>();
        music->_SoundEffectSource = go->AddComponent<engine::AudioSource>();
        music->_SoundEffects = Nilo::MusicController::ReadSoundEffects(table);
        go->SetActive(true);
    }
    // The body runs before the members are destroyed, so the global folder setting is cleared
    // before the temporary folder goes.
    ~SoundStage() { engine::Assets::ClearFolder(); }
    // Not copyable: a copy's destructor would clear the global asset folder while the first stage
    // still relied on it.
    SoundStage(const SoundStage&) = delete;
    SoundStage& operator=(const SoundStage&) = delete;

    int Played(const std::string& clip) const {
        int n = 0;
        // The comparison counts as 0 or 1, so this adds one for each matching shot; a clip that
        // never played gives 0.
        for (const auto& shot : *shots) n += shot.clip == clip;
        return n;
    }

    // Created by its initialiser, so it already exists when the constructor body hands it to the
    // device.
    std::shared_ptr<std::vector<RecordingAudioDevice::Shot>> shots =
        std::make_shared<std::vector<RecordingAudioDevice::Shot>>();
    engine::Ref<Nilo::MusicController> music;

private:
    TempDir assets_{"tambrel-sounds"};
};

}  // namespace testing_support
