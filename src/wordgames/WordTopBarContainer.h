#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

class UIAttractor;

namespace Nilo {

// The word scene's top bar. It has no behaviour: the games set its texts and show or hide its
// buttons.
class WordTopBarContainer : public SingletonComponent<WordTopBarContainer> {
public:
    engine::Ref<engine::Text> _LevelText;
    engine::Ref<engine::GameObject> _BackButton;
    engine::Ref<engine::GameObject> _Settings;
    engine::Ref<engine::GameObject> _Dictionary;
    engine::Ref<engine::GameObject> _Coins;
    // The clover counter's number.
    engine::Ref<engine::Text> _CoinsText;
    // Where flying clovers land.
    engine::Ref<UIAttractor> _CloverAttractor;

    static WordTopBarContainer* Build(engine::GameObject* parent);
};

}  // namespace Nilo
