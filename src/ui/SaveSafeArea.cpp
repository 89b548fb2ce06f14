/*
 * Refresh copies the device's rectangle into the shared constant and then raises the event that
 * panels listen to. Awake registers the instance and refreshes once before subscribing to turns
 * and size changes, which both lead back to Refresh.
 */
#include "ui/SaveSafeArea.h"

#include "app/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "ui/DeviceChange.h"
#include "ui/UIScaler.h"

bool SaveSafeArea::HasSafeArea() {
    const engine::Rect area = GetSafeArea();
    // A rectangle at the origin with the full screen size counts as no safe area.
    return area.x != 0 || area.y != 0 || area.width != static_cast<float>(engine::Screen::width()) ||
           area.height != static_cast<float>(engine::Screen::height());
}

engine::Rect SaveSafeArea::GetSafeArea() {
    return engine::Screen::safeArea();
}

void SaveSafeArea::Awake() {
    SetInstance(this);
    Panel = GetComponent<engine::RectTransform>();
    if (!Panel) {
        engine::Log::Error("SaveSafeArea: " + gameObject()->name + " has no RectTransform");
        engine::Destroy(gameObject());
        return;
    }
    Refresh();
    orientationChange_ =
        DeviceChange::OnOrientationChange.Subscribe([this](engine::DeviceOrientation) { Refresh(); });
    sizeChange_ = engine::Screen::sizeChanged().Subscribe([this] {
        // Stored first, so that handlers of Changed can already read the new rectangle.
        Refresh();
        // The aspect class may have changed with the size.
        Nilo::UIScaler::Changed.Raise();
    });
}

void SaveSafeArea::OnDestroy() {
    // The handlers capture this object, so they must not outlive it.
    orientationChange_.Reset();
    sizeChange_.Reset();
}

void SaveSafeArea::Refresh() {
    // Must precede the event: SafeArea's handler reads this constant back.
    Nilo::Config::Constants::safeAreaFullscreen = GetSafeArea();
    OnOrientationChanged.Raise(LastOrientation);
}
