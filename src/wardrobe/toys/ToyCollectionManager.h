#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

class Toy;

// One slot of a toy shelf: the toy's number, picture and name.
class ToyPanel : public engine::Component {
public:
    engine::Ref<engine::Image> _ToyIcon;
    engine::Ref<engine::Text> _NumberText;
    engine::Ref<engine::Text> _ToyNameText;
};

// A toy picture that bounces when tapped.
class ToyTap : public engine::Component {
public:
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::RectTransform> iconTransform;
    float scaleDuration = 0.3f;
    float scaleSize = 1.2f;

protected:
    void Start() override;

private:
    void Bounce();
    engine::TweenHandle bounce_;
};

// The toy shelf screen: the whole catalogue on shelves, owned toys with their names and the
// others as dark shapes marked "???".
class ToyCollectionManager : public engine::Component {
public:
    engine::Prefab shelfTemplate;
    engine::Ref<engine::GameObject> shelvesParent;
    int toysPerShelf = 5;
    std::vector<engine::Ref<engine::GameObject>> shelves;

    void SetupShelves();
    void UpdateShelvesWithToys();
    void PopulateShelfWithToys(engine::GameObject& shelf, int firstIndex);
    // A second after, brings the first of the won toys that has a slot into view.
    void AutoScroll(std::vector<std::shared_ptr<const Toy>> toys);

    // The screen under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);
    // One shelf of five slots.
    static engine::GameObject* BuildShelf(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool setUp_ = false;
};

}  // namespace Nilo
