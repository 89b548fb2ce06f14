/*
 * Runs a polling routine, begun in Start, that raises an event when a reading differs from the
 * last one kept. The screen size is kept per watcher, but the orientation is shared by them all.
 */
#include "ui/DeviceChange.h"

namespace {
bool IsTurn(engine::DeviceOrientation o) {
    using engine::DeviceOrientation;
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown ||
           o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

void DeviceChange::ResetStatics() {
    CheckDelay = 1.0f;
    orientation = engine::DeviceOrientation::Unknown;
}

void DeviceChange::Start() {
    StartRoutine(CheckForChange());
}

// The first readings are stored before the loop, so starting up raises no event by itself.
engine::Routine DeviceChange::CheckForChange() {
    resolution_ = ScreenSize();
    orientation = engine::Screen::orientation();
    while (isAlive) {
        if (ScreenSize() != resolution_) {
            resolution_ = ScreenSize();
            OnResolutionChange.Raise(resolution_);
        }
        const engine::DeviceOrientation now = engine::Screen::orientation();
        // A flat or unknown reading leaves the stored value alone, so portrait, flat, portrait
        // raises nothing.
        if (IsTurn(now) && now != orientation) {
            orientation = now;
            OnOrientationChange.Raise(now);
        }
        co_await engine::WaitSecondsRealtime(CheckDelay);
    }
}
