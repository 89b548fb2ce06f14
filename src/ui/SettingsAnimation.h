#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The hub's settings panel: the player's cloud id, the music and effect volumes, the haptics
// switch, the hand and the word-search highlight settings, the social sign-in button, the help
// popup and the music credits. Changes are stored by the profile's usual saves.
class SettingsAnimation : public engine::Component {
public:
    static constexpr const char* NotOnline = "Not online";

    engine::Ref<engine::Text> _PlayerID;
    std::array<engine::SpriteRef, 2> _ToggleSprs;  // [0] off, [1] on
    engine::Ref<engine::Image> _HapticToggle;
    engine::Ref<engine::Text> _PlatformSignIn;
    engine::Ref<engine::Button> _Signin;
    engine::Ref<engine::Button> _HelpBtn;
    engine::Ref<engine::Button> _CreditBtn;
    engine::Ref<engine::Button> _CloseBtn;
    // The language list screen the language button opens, and the button's label.
    engine::Ref<engine::GameObject> _LanguageList;
    engine::Ref<engine::Button> _LanguageBtn;
    engine::Ref<engine::Text> _LanguageName;

    void UpdatePlayerID();
    void HapticToggle();
    void SetHaptic();
    // Rebuilds the sign-in button's label and action from the account's linked state. With
    // `check`, a back end that is not running is told to the player instead.
    void CheckSignIn(bool check);
    void OpenCredit();
    // Names the current language on the language button.
    void UpdateLanguageName();
    void Close();

    // The two flows of the sign-in button. They run to their end when the panel closes meanwhile,
    // and always end with the overlay closed and the button rebuilt (when the panel is still there).
    static engine::Task<void> LinkFlow(engine::Ref<SettingsAnimation> panel);
    static engine::Task<void> UnlinkFlow(engine::Ref<SettingsAnimation> panel);

    // The panel under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::UiEvent<>::ListenerId signInListener_ = 0;
    engine::Subscription languageChanged_;
};

}  // namespace Nilo
