/*
 * Keeps the edited text and mirrors it to a label and a placeholder. Typing, deleting and setting
 * text all meet in Set, which applies the limit and raises the change event. Focus follows the
 * select and deselect callbacks, and losing it ends the edit.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LineEdit.h"
#include "platform/engine/ui/Text.h"

namespace engine {

void InputField::Set(std::string text, bool notify) {
    text = LineEdit::Limit(std::move(text), characterLimit_);
    // The limit is applied first, so typing into a full field changes nothing and raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Cuts text that the new limit makes too long and reports the change.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* label) {
    label_ = label;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = label_) label->SetText(text_);
    if (Graphic* p = placeholder_) p->SetEnabled(text_.empty());
}

void InputField::Select() {
    if (isActiveAndEnabled() && IsInteractable()) EventSystem::Get().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // If the selection is already elsewhere it is left alone, and the edit is ended directly.
    if (EventSystem::Get().currentSelectedGameObject() == gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::AppendText(std::string_view typed) {
    if (focused_ && !typed.empty()) Set(LineEdit::Type(text_, typed), true);
}

void InputField::Backspace() {
    if (focused_ && !text_.empty()) Set(LineEdit::Backspace(text_), true);
}

void InputField::OnPointerClick(PointerEventData&) {
    Select();
}

void InputField::OnSelect() {
    focused_ = true;
}

void InputField::OnDeselect() {
    // Lets onEndEdit fire once per edit, even if deselection arrives twice.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    // Ends the edit before the base class handles the disabling.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    // Letters come as typed text (so keyboard layouts and input methods work); editing keys as keys.
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    AppendText(Engine::Current().Module<InputModule>().frameText());
    // Handled last, so text typed in the same frame is part of the finished edit.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
