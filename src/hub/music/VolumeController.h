#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace Nilo {

// On a volume slider of the settings panel: shows the stored music or effects volume and stores
// what the player sets (the music at once on the music source). The speaker shows muted at 0.
class VolumeController : public engine::Component {
public:
    enum class MusicType { SoundEffect = 0, Music = 1 };

    MusicType _Type = MusicType::SoundEffect;
    engine::Ref<engine::Image> _SpeakerImg;
    std::array<engine::SpriteRef, 2> _Speakers;  // [0] sound on, [1] muted

    void VolumeChange(float vol);

protected:
    void Awake() override;

private:
    void ShowSpeaker(float value);
};

}  // namespace Nilo
