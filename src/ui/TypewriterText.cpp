/*
 * Types a text out by raising the label's visible-character limit: ShowText resets the count,
 * Update advances it each frame, and Finish lifts the limit.
 */
#include "ui/TypewriterText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

void TypewriterText::ShowText(std::string text) {
    if (!_Text) _Text = GetComponent<engine::Text>();
    if (!_Text) return;
    _Text->SetText(std::move(text));
    shown_ = 0;
    typing_ = true;
    _Text->SetMaxVisibleCharacters(0);
}

void TypewriterText::Finish() {
    typing_ = false;
    if (_Text) _Text->SetMaxVisibleCharacters(-1);
}

void TypewriterText::Update() {
    if (!typing_ || !_Text) return;
    // The fraction carries over between frames: at 40 per second, a 0.06 s frame adds 2.4.
    shown_ += charactersPerSecond * engine::Time::unscaledDeltaTime();
    if (static_cast<int>(shown_) >= _Text->characterCount()) {
        Finish();
        return;
    }
    _Text->SetMaxVisibleCharacters(static_cast<int>(shown_));
}

}  // namespace Nilo
