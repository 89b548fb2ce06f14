#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace WordConnect {

// The label over the wheel that shows the word being formed and plays how it was judged.
class SelectedLetters : public engine::Component {
public:
    static constexpr float ShakeAmount = 10;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FadeAnimDuration = 0.25f;

    // Carries a canvas group.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Text> selectedLettersText;

    void SetSelectedLetters(const std::string& letters, engine::Color colour);
    void SetSelectedWord(const std::string& word, engine::Color colour);
    void Clear();

    void FadeOutBackground();
    void FadeUpText();
    // The word flies to the target (the extra-word counter); it only shows what was recorded.
    void FadeTextTo(engine::RectTransform& target);
    void FadeOutContainer();
    engine::Routine Shake();

    void SetCorrect();
    void SetExtraWord(engine::RectTransform& target);
    void SetWrong();
    void SetAlreadyFound();

    static SelectedLetters* Build(engine::GameObject* parent, engine::Vec2 position);

private:
    engine::GameObject* CopyText();
    void DelayedLanding(engine::Ref<engine::RectTransform> target);
    void StopEverything();
};

}  // namespace WordConnect
