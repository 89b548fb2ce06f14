#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class AudioListener;
class Text;
class Toggle;
}  // namespace engine

namespace Nilo {

// A sound switch for trying the game silent: off pauses the listener, turns its volume to 0 and
// disables the listener component; on undoes all three. The status text says where things stand.
class audiotest : public engine::Component {
public:
    engine::Ref<engine::Toggle> _Toggle;
    engine::Ref<engine::Text> _StatusText;
    // The scene's listener; when none is set, the one found at start, else one made here.
    engine::Ref<engine::AudioListener> _Listener;

    void SetSound(bool on);
    std::string Status() const;

protected:
    void Start() override;

private:
    void ShowStatus();
    bool enabled_ = true;
};

}  // namespace Nilo
