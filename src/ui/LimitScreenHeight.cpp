#include "ui/LimitScreenHeight.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"

void LimitScreenHeight::Awake() {
    image = GetComponent<engine::Image>();
    rectTransform = GetComponent<engine::RectTransform>();
}

void LimitScreenHeight::Start() {
    if (!image || !rectTransform) return;
    const engine::SpriteHandle& sprite = image->sprite();
    if (!sprite || sprite->size.y <= 0) {
        engine::Log::Warning("No sprite assigned to the Image component.");
        return;
    }
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const float a = sprite->size.x / sprite->size.y;
    const float s = screenWidth / screenHeight;
    engine::Vec2 pixels =
        a > s ? engine::Vec2{screenWidth, screenWidth / a} : engine::Vec2{a * screenHeight, screenHeight};
    // The rect lives in a scaled canvas: screen pixels are worth 1 / scale factor of its units.
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    rectTransform->SetSizeDelta(scale > 0 ? pixels / scale : pixels);
}
