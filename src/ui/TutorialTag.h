#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

// A speech tag that points at an element during a tutorial, beside it on the player's hand side,
// with an optional dark overlay under it.
class TutorialTag : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _Overlay;
    engine::Prefab _TutorialTag;
    engine::Ref<engine::GameObject> g;

    // A tag already shown is closed first.
    void Open(engine::RectTransform& target, const std::string& text);
    void Close();

protected:
    void OnDisable() override;

private:
    engine::TweenHandle moveBeside_;
};
