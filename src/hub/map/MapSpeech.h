#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

// Nilo's speech bubble on the map: a long text in pages of at most charLimit characters, broken
// at a space where one is near; Next shows the next page, Okay at the end calls back and closes.
class MapSpeech : public engine::Component {
public:
    engine::Ref<engine::Text> tmpText;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> okayButton;
    engine::Ref<engine::GameObject> raycastBlocker;
    std::string fullText;
    int charLimit = 200;
    int currentIndex = 0;
    std::function<void()> onOkayCallback;

    void Initialize(std::string text, bool raycastBlock, std::function<void()> callback);
    void UpdateText();
    void OnNextButtonClicked();
    void OnOkayButtonClicked();

protected:
    void Awake() override;
};

}  // namespace Nilo
