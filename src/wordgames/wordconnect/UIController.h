#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

class TutorialTag;

namespace Nilo {
class HintButtonHolder;
}

namespace WordConnect {

// Keeps the word-connect screen in step with the game: the level title, the buttons of the first
// levels, the hint buttons and the bullseye overlay.
class UIController : public Nilo::SingletonComponent<UIController> {
public:
    engine::Ref<Nilo::HintButtonHolder> _SingleHintHolder;
    engine::Ref<Nilo::HintButtonHolder> _MultiHintHolder;
    engine::Ref<Nilo::HintButtonHolder> _BullseyeHintHolder;
    engine::Ref<engine::GameObject> _ExtraWords;
    engine::Ref<engine::GameObject> _ShuffleBtn;
    engine::Color hintSelectIconNormalColor = engine::Color::white();
    engine::Color hintSelectIconActiveColor = engine::Color::white();
    engine::Ref<engine::Image> hintSelectIcon;
    engine::Ref<engine::GameObject> hintSelectOverlay;
    engine::Ref<TutorialTag> tutTag;

    enum class Tutorial { Single = 0, Multi = 1, Bullseye = 2 };

    void OnNewLevelStarted();
    void UpdatePlayerSelectingHint();
    void UpdateHintButtons();
    // After a currency change, while a level runs: the single hint follows the balance.
    void HintButton(bool shouldUpdateUI);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckForButtonTutorials();
    void TutorialButton(Tutorial type);

    engine::Subscription hintUsed_;
    engine::Subscription currencyChanged_;
    engine::TweenHandle pulse_;
};

}  // namespace WordConnect
