#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

namespace Nilo {

// The popup that lists the extra words found in the current level.
class ExtraWordsUI : public engine::Component {
public:
    engine::Ref<engine::Text> _Desc;
    // The row template; hidden itself.
    engine::Ref<engine::Text> _Word;
    engine::Ref<engine::GameObject> _Container;

    // 0 word connect, 1 word search.
    void Open(int type);
    void Close();

    // The extra words of the game of that type now; empty for another type or without a game.
    static std::vector<std::string> WordsOf(int type);
    static ExtraWordsUI* Build(engine::GameObject* parent);
};

}  // namespace Nilo
