#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

// A text that differs by platform; this game is built for Android, so it shows `_Android`.
class PlatformText : public engine::Component {
public:
    engine::Ref<engine::Text> _Text;
    std::string _Android, _iOS;

protected:
    void Awake() override;
};
