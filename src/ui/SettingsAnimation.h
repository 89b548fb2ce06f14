#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The hub's settings panel: the player's cloud id, the music and effect volumes, the haptics
// switch and the help popup. Changes are stored by the profile's usual saves.
class SettingsAnimation : public engine::Component {
public:
    static constexpr const char* NotOnline = "Not online";

    engine::Ref<engine::Text> _PlayerID;
    std::array<engine::SpriteRef, 2> _ToggleSprs;  // [0] off, [1] on
    engine::Ref<engine::Image> _HapticToggle;
    engine::Ref<engine::Button> _HelpBtn;
    engine::Ref<engine::Button> _CloseBtn;

    void UpdatePlayerID();
    void HapticToggle();
    void SetHaptic();
    void Close();

    // The panel under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Nilo
