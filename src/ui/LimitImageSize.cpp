#include "ui/LimitImageSize.h"

#include "app/EngineExtensionMethods.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"

void LimitImageSize::Awake() {
    image = GetComponent<engine::Image>();
    auto* own = GetComponent<engine::RectTransform>();
    parentRect = own ? own->parentRect() : nullptr;
}

void LimitImageSize::OnEnable() {
    StartRoutine(Fit());
}

engine::Routine LimitImageSize::Fit() {
    co_await engine::WaitSeconds(0.01);
    if (!image || !parentRect) co_return;
    const float w = parentRect->rect().width, h = parentRect->rect().height;
    const engine::SpriteHandle& sprite = image->sprite();
    if (!sprite) {
        engine::Log::Info("Image has no sprite attached");
        co_return;
    }
    const float c = sprite->size.x, d = sprite->size.y;
    auto* rect = image->rectTransform();
    if (!rect || c <= 0 || d <= 0 || h <= 0) co_return;
    if (w > c && h > d)
        image->SetNativeSize();
    else if (c / d > w / h)
        rect->SetSizeDelta({w, w / c * d});
    else
        rect->SetSizeDelta({c * h / d, h});
    Nilo::EngineExtensionMethods::SetCenter(*rect);
}
