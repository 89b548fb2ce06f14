#include "ui/PlatformText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

void PlatformText::Awake() {
    if (!_Text) _Text = GetComponent<engine::Text>();
    if (_Text) _Text->SetText(_Android);
}
