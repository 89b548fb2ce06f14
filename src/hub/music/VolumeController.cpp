/*
 * Awake loads the stored volume into the slider, and later moves pass through VolumeChange into
 * the profile, with music stored multiplied by _BGMVolume and divided by it again for display.
 */
#include "hub/music/VolumeController.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/Config.h"
#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "player/PlayerProfile.h"

namespace Nilo {

using namespace engine;

namespace {

// Two decimals, halves to even.
float RoundTwo(float value) {
    // For 0.125 the product is exactly 12.5, which goes to the even 12 under the default rounding
    // mode and gives 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

}  // namespace

void VolumeController::Awake() {
    auto* slider = GetComponent<Slider>();
    if (!slider) return;
    float stored = 1;
    if (auto profile = App::m_PlayerProfile)
        stored =
            _Type == MusicType::Music ? profile->_Volume / Config::Settings::_BGMVolume : profile->_SFXVolume;
    // Set silently and before the listener is added, so showing the stored volume does not write a
    // rounded one back.
    slider->SetValueWithoutNotify(stored);
    ShowSpeaker(slider->value());
    slider->onValueChanged.AddListener(*this, [this](float vol) { VolumeChange(vol); });
}

void VolumeController::VolumeChange(float vol) {
    const float rounded = RoundTwo(vol);
    if (auto profile = App::m_PlayerProfile) {
        if (_Type == MusicType::Music) {
            profile->_Volume = std::clamp(rounded, 0.0f, 1.0f) * Config::Settings::_BGMVolume;
            if (auto music = MusicController::Instance()) music->UpdateBGVolume();
        } else {
            profile->_SFXVolume = rounded;
        }
    }
    ShowSpeaker(rounded);
}

void VolumeController::ShowSpeaker(float value) {
    if (_SpeakerImg) _SpeakerImg->SetSprite(_Speakers[value > 0 ? 0 : 1]);
}

}  // namespace Nilo
