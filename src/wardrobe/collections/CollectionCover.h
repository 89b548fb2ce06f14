#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Nilo::Collections {

// One book's cell on the shelf of covers.
class CollectionCover : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Completed;
    engine::Ref<engine::GameObject> _Progress;  // carries the banner picture
    engine::Ref<engine::Text> _ProgressText;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Button> _Button;        // opens the book
    engine::Ref<engine::Button> _LockedButton;  // shown while the book is locked
    engine::Ref<engine::Image> _ButtonImg;
    engine::Ref<engine::GameObject> _MainLockIcon;
    // The lock over the cover: its first child the unlock effect, its second the lock icon.
    engine::Ref<engine::GameObject> _LockedParent;
};

}  // namespace Nilo::Collections
