#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Nilo {

// The word scene's settings popup: it shows the option rows of the word game being played.
class WordSettings : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _PuzzleOptions;
    std::vector<engine::Ref<engine::GameObject>> _SearchOptions;
    std::vector<engine::Ref<engine::GameObject>> _PhraseOptions;
    engine::Ref<engine::GameObject> _Fade;

    // The popup template.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
};

}  // namespace Nilo
