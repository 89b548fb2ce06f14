/*
 * Shows the stored user name in a plate and lets the player change it there. One button serves
 * both modes: SetEditMode swaps its listener, so a tap either opens the field or runs SetUsername.
 * Text is checked against UserFunctions::GetValid at each change, to show the cross, and again on
 * saving, when a refusal also fills the help line. A saved name goes into the player profile first
 * and is then announced through UserDelegates::UsernameUpdated, whose listeners read it back from
 * the profile.
 */
#include "player/UsernameEdit.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "player/UserDelegates.h"
#include "player/UserFunctions.h"
#include "player/UsernameUpdated.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using AnalyticsFront = ::Services::Analytics::Analytics;

namespace {

// Reports that the player selected the name field.
class NameFieldSelected : public engine::Component, public engine::ISelectHandler {
public:
    void OnSelect() override { AnalyticsFront::LogEvent("tap_edit_handle"); }
};

// An unset reference is passed over, so callers need no check of their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

constexpr engine::Color kInk{0.29f, 0.21f, 0.28f};

// Empty while no profile is loaded, so the field then shows a blank instead of failing.
std::string StoredName() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_User.Username : std::string();
}

}  // namespace

// The field's listeners are added here once and test editMode when they fire; the button's are
// laid anew at each change of mode.
void UsernameEdit::Awake() {
    if (!_Field) {
        engine::Log::Error("UsernameEdit: no name field on " + gameObject()->name);
        return;
    }
    // A second reporter on the same field would log each selection twice, hence the check before
    // adding.
    if (!_Field->GetComponent<NameFieldSelected>()) _Field->gameObject()->AddComponent<NameFieldSelected>();
    // Typed text is shown as typed, never as markup.
    if (auto* label = _Field->textComponent()) label->SetRichText(false);
    _Field->onValueChanged.AddListener(*this, [this](const std::string& text) {
        if (editMode) ShowCross(!UserFunctions::GetValid(text));
    });
    // Only the keyboard's done saves: a tap on the check button ends the edit too, and saves by itself.
    _Field->onEndEdit.AddListener(*this, [this](const std::string&) {
        if (editMode && engine::Input::GetKeyDown(engine::KeyCode::Return)) SetUsername();
    });
}

// Returns to display mode whatever state the plate was hidden in: an unfinished edit is dropped
// and the stored name put back.
void UsernameEdit::OnEnable() {
    editMode = false;
    if (_Field) {
        _Field->SetInteractable(false);
        _Field->SetTextWithoutNotify(StoredName());
    }
    SetShown(_Pencil, true);
    ShowCross(false);
    if (_Edit) {
        _Edit->onClick.RemoveAllListeners();
        // The field already holds the stored name here, so this first tap goes straight to
        // SetEditMode; later ones come through EnterEditMode.
        _Edit->onClick.AddListener(*this, [this] { SetEditMode(true); });
    }
    // A field that stays on screen (the hub's) shows a name a merge brought in, unless it is
    // being edited.
    reloaded_ = AccountConflictManager::reloadAllItems.Subscribe([this] {
        if (!editMode && _Field) _Field->SetTextWithoutNotify(StoredName());
    });
}

void UsernameEdit::OnDisable() {
    reloaded_.Reset();
}

// Clearing the listeners first leaves the button with one action. Without that, a tap in edit mode
// would still run the older listener as well as the save.
void UsernameEdit::SetEditMode(bool on) {
    editMode = on;
    SetShown(_Pencil, !on);
    ShowCross(false);
    if (_Field) _Field->SetInteractable(on);
    if (_Edit) {
        _Edit->onClick.RemoveAllListeners();
        if (on)
            _Edit->onClick.AddListener(*this, [this] { SetUsername(); });
        else
            _Edit->onClick.AddListener(*this, [this] { EnterEditMode(); });
    }
    if (on && _Field) _Field->Select();
}

// Leaving edit mode by SetEditMode(false) does not touch the text, so an unsaved entry could still
// stand in the field; it gives way to the stored name here.
void UsernameEdit::EnterEditMode() {
    SetEditMode(true);
    if (_Field) _Field->SetTextWithoutNotify(StoredName());
}

// Returns true once the name is in the profile, even if it is the same as before. On a refusal the
// field stays in edit mode: "Ann", with 3 characters, gets LengthHelp, while a blocked name of 8
// gets NotAvailableHelp.
bool UsernameEdit::SetUsername() {
    const std::string text = _Field ? _Field->text() : std::string();
    if (!UserFunctions::GetValid(text)) {
        SetHelp(UserFunctions::HasValidLength(text) ? NotAvailableHelp : LengthHelp);
        return false;
    }
    if (!App::m_PlayerProfile) {
        engine::Log::Error("UsernameEdit: no profile loaded; the name is not stored");
        return false;
    }
    // Must be compared before the next line overwrites the old name; only a real change is logged
    // as an edit.
    const bool changed = text != App::m_PlayerProfile->_User.Username;
    App::m_PlayerProfile->_User.Username = text;
    // The old complaint no longer holds.
    SetShown(_Help ? engine::Ref<engine::GameObject>(_Help->gameObject()) : nullptr, false);
    UserDelegates::UsernameUpdated.Raise();
    // Edit mode ends before the field is deactivated, so an end-of-edit event raised by that finds
    // editMode false and does not save again.
    SetEditMode(false);
    if (_Field && _Field->isFocused()) _Field->DeactivateInputField();
    if (changed) AnalyticsFront::LogEvent("edit_handle");
    return true;
}

void UsernameEdit::SetHelp(const std::string& text) {
    if (!_Help) return;
    _Help->SetText(text);
    _Help->SetRichText(false);
    _Help->gameObject()->SetActive(true);
}

void UsernameEdit::ShowCross(bool shown) {
    SetShown(_Cross, shown);
}

UsernameEdit* UsernameEdit::Build(engine::GameObject* parent) {
    using namespace UiBuild;
    // The references are set before the component wakes.
    engine::BuildScope scope;
    engine::GameObject* root = Picture(parent, "UsernameEdit", "ui/name_plate", {}, {400, 100})->gameObject();
    auto* fieldObject = Rect(root, "Field", {-45, 0}, {270, 80})->gameObject();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    auto* label = Label(fieldObject, "Text", "", 40, {}, {270, 80});
    label->SetAutoSize(true);
    label->SetAutoSizeRange(18, 40);
    label->SetColor(kInk);
    label->SetRaycastTarget(true);  // a tap on the name reaches the field
    label->gameObject()->AddComponent<UsernameUpdated>();
    field->SetTextComponent(label);
    engine::Button* edit = PushButton(root, "Edit", "ui/button_round", {145, 0}, {84, 84});
    // SetEditMode switches only the pencil; the check stays active beneath it. Neither picture
    // takes taps, so they reach the button.
    Picture(edit->gameObject(), "Check", "ui/check", {}, {56, 56})->SetRaycastTarget(false);
    Picture(edit->gameObject(), "Pencil", "icons/pencil", {}, {64, 64})->SetRaycastTarget(false);
    Picture(root, "Cross", "ui/cross", {82, 0}, {44, 44})->SetRaycastTarget(false);
    // Under the plate from its left edge: the plate sits at the screen's left side, so a hint
    // centred on it would start off the screen.
    engine::Text* help = Label(root, "Help", "", 28, {100, -75}, {600, 44});
    help->SetColor(kInk);
    help->SetAlignment(engine::TextAnchor::MiddleLeft);
    ShrinkToFit(help, 0, 16);
    help->gameObject()->SetActive(false);

    auto* component = root->AddComponent<UsernameEdit>();
    component->_Edit = edit;
    component->_Pencil = edit->gameObject()->Find("Pencil");
    component->_Check = edit->gameObject()->Find("Check");
    component->_Cross = root->Find("Cross");
    component->_Help = help;
    component->_Field = field;
    return component;
}

}  // namespace Nilo
