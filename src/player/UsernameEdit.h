#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace Nilo {

// The user-name field: the stored name shown read-only with a pencil; the pencil enters edit
// mode, in which the cross marks a name that fails the rule while it is typed, and the button
// (or the keyboard's done) saves a valid one.
class UsernameEdit : public engine::Component {
public:
    static constexpr const char* LengthHelp = "Name must be between 6 - 25 characters.";
    static constexpr const char* NotAvailableHelp = "That's not available!";

    engine::Ref<engine::Button> _Edit;
    engine::Ref<engine::GameObject> _Pencil;
    engine::Ref<engine::GameObject> _Check;
    engine::Ref<engine::GameObject> _Cross;
    engine::Ref<engine::Text> _Help;
    engine::Ref<engine::InputField> _Field;
    bool editMode = false;

    void SetEditMode(bool on);
    // Stores the field's text as the user name when it passes the rule; else tells why.
    bool SetUsername();
    void SetHelp(const std::string& text);

    // The field with its button, pictures and help line, under `parent`, in display mode.
    static UsernameEdit* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCross(bool shown);
    void EnterEditMode();

    engine::Subscription reloaded_;
};

}  // namespace Nilo
