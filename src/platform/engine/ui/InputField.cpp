#include "platform/engine/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Utf8.h"

namespace engine {

void InputField::Set(std::string text, bool notify) {
    if (characterLimit_ > 0 && Utf8::CountCodePoints(text) > characterLimit_)
        text = std::string(Utf8::Prefix(text, characterLimit_));
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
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
    if (EventSystem::Get().currentSelectedGameObject() == gameObject())
        EventSystem::Get().SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::AppendText(std::string_view typed) {
    if (!focused_) return;
    std::string next = text_;
    for (char32_t c : Utf8::Decode(typed))
        if (c >= 0x20 && c != 0x7F) Utf8::Append(next, c);  // no control characters in a line
    Set(std::move(next), true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    int count = Utf8::CountCodePoints(text_);
    Set(std::string(Utf8::Prefix(text_, count - 1)), true);
}

void InputField::OnPointerClick(PointerEventData&) { Select(); }

void InputField::OnSelect() { focused_ = true; }

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    // The input module carries key codes only; printable ones type themselves.
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    for (int code = ' '; code <= '~'; ++code)
        if (Input::GetKeyDown(static_cast<KeyCode>(code))) AppendText(std::string(1, static_cast<char>(code)));
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
