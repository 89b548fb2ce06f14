/*
 * Converts a safe-area rectangle in pixels into panel anchors, which are fractions of the screen.
 * Awake finds the panel and fits it; OnEnable subscribes to the keeper and fits again, since
 * changes made while disabled were not heard. OnDisable drops the subscription.
 */
#include "ui/SafeArea.h"

#include <string>

#include "app/Config.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "ui/SaveSafeArea.h"

engine::Rect SafeArea::GetSafeArea() {
    const engine::Rect stored = Nilo::Config::Constants::safeAreaFullscreen;
    // Nothing stored yet (the keeper is not awake): an empty box would collapse the panel.
    if (stored.width <= 0 || stored.height <= 0) return engine::Screen::safeArea();
    return stored;
}

void SafeArea::Awake() {
    Panel = GetComponent<engine::RectTransform>();
    if (!Panel) {
        engine::Log::Error("SafeArea: " + gameObject()->name + " has no RectTransform");
        engine::Destroy(gameObject());
        return;
    }
    ApplySafeArea(GetSafeArea());
}

void SafeArea::OnEnable() {
    // Without a keeper the panel is still fitted below, but later changes do not reach it until
    // the next enable.
    if (auto keeper = SaveSafeArea::Instance())
        keeper_ = keeper->OnOrientationChanged.Subscribe([this](ScreenOrientation orientation) {
            engine::Log::Info("Orientation changed to: " +
                              engine::EnumNames<ScreenOrientation>::ToName(orientation));
            ApplySafeArea(GetSafeArea());
        });
    ApplySafeArea(GetSafeArea());
}

void SafeArea::OnDisable() {
    keeper_.Reset();
}

void SafeArea::ApplySafeArea(engine::Rect area) {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!Panel || screenWidth <= 0 || screenHeight <= 0) return;  // no screen yet: nothing to fit
    // Recorded before the axis switches below alter the rectangle.
    LastSafeArea = area;
    if (!ConformX) {
        area.x = 0;
        area.width = screenWidth;
    }
    if (!ConformY) {
        area.y = 0;
        area.height = screenHeight;
    }
    // On a 1000 by 2000 screen, an area at y 100 with height 1800 gives anchors from 0.05 to 0.95
    // vertically. DontConformLeft moves only the left edge; the right one still follows the area.
    const engine::Vec2 min{DontConformLeft ? 0 : area.x / screenWidth, area.y / screenHeight};
    const engine::Vec2 max{(area.x + area.width) / screenWidth, (area.y + area.height) / screenHeight};
    Panel->SetAnchors(min, max);
    // An axis that does not conform was set to the full screen size above, so its flag comes out
    // false.
    safeAreaAppliedX = area.width != screenWidth;
    safeAreaAppliedY = area.height != screenHeight;
    for (const auto& excess : _ExcessObjs)
        if (excess) excess->SetActive(safeAreaAppliedX || safeAreaAppliedY);
}
