#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Text;
}

namespace WordConnect {

// The extra-word counter button; a tap opens the extra-words popup.
class ExtraWords : public engine::Component {
public:
    // 0 word connect, 1 word search.
    int _Type = 0;
    engine::Ref<engine::Text> extraWordsText;

    void SetNumExtraWordsFound(int n);
    void Shake();
    void ShakeY();
    // The bounce when a flying word arrives.
    void ShakeYAfter(float seconds);

    static ExtraWords* Build(engine::GameObject* parent, engine::Vec2 position);

protected:
    void Awake() override;

private:
    engine::Routine Wobble(bool alongY, float delay);
    engine::Routine FlyClovers(float delay);
};

}  // namespace WordConnect
