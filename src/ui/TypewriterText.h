#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

namespace Nilo {

// Writes a text out letter by letter, as if typed, on unscaled time.
class TypewriterText : public engine::Component {
public:
    engine::Ref<engine::Text> _Text;
    float charactersPerSecond = 40;

    // Shows `text` from its first letter on.
    void ShowText(std::string text);
    // Every letter at once.
    void Finish();
    bool typing() const { return typing_; }

protected:
    void Update() override;

private:
    bool typing_ = false;
    float shown_ = 0;
};

}  // namespace Nilo
