#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Nilo {

// The root of the word scene: wires the top bar and creates and starts the chosen word game.
class WordGameController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> wordContainer;
    engine::Prefab wordSettings;
    engine::Prefab dictionaryTemplate;
    engine::Ref<engine::Button> topBarSettingsBtn;
    engine::Ref<engine::Button> topBarBackBtn;
    engine::Ref<engine::Button> topBarDictionaryBtn;

    // The game could not be made or started; the player goes back to the game selector.
    bool failed() const { return failed_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void WireTopBar();
    bool CreateGame();
    engine::Routine BackToSelector();

    bool failed_ = false;
    engine::Subscription currencyChanged_;
};

}  // namespace Nilo
