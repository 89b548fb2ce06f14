#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {

// An editable line of text. Tapping it selects it; while selected it takes typed text, Backspace
// and Return; leaving it (Return, a tap elsewhere, Deactivate) ends the edit.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public ISelectHandler,
                         public IDeselectHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Characters allowed (0: no limit); longer text is cut.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return label_; }
    void SetTextComponent(Text* label);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_; }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return focused_; }
    void Select();
    void DeactivateInputField();
    // Typed text (UTF-8), as the input module hands it over each frame.
    void AppendText(std::string_view typed);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string text, bool notify);
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> label_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
