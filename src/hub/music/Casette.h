#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Nilo {

class Song;

// One cassette card of the studio: a song's picture, its selection toggle once owned, and its
// preview, share, unlock and credits buttons.
class Casette : public engine::Component {
public:
    std::shared_ptr<Song> _Song;
    engine::Ref<engine::GameObject> _Parent;  // its album panel's card row
    int _SortingIndex = 0;                    // its place there
    engine::Ref<engine::Image> _CassetteImage;
    engine::Ref<engine::Image> _Glow;
    engine::Ref<engine::Toggle> _SelectToggle;
    engine::Ref<engine::GameObject> _Preview;
    engine::Ref<engine::GameObject> _Share;
    engine::Ref<engine::GameObject> _UnlockButton;
    engine::Ref<engine::GameObject> _Info;
    engine::Ref<engine::Text> _Title;
    // Laid out, without behaviour of their own.
    engine::Ref<engine::GameObject> _Feelings;
    engine::Ref<engine::Text> _Feeling;
    engine::Ref<engine::GameObject> _Lines;

    // The card template: locked, nothing shown but the picture.
    static engine::GameObject* Build(engine::GameObject* parent);
};

// One album tab of the studio.
class NavigatorObj : public engine::Component {
public:
    engine::Ref<engine::Button> _Button;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _SetType;
    engine::Ref<engine::Image> _SetImage;

    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace Nilo
