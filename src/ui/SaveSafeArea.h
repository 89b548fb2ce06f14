#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/system/EnumNames.h"

namespace engine {
class RectTransform;
}

// The orientations the game may be shown in; the keeper only reports the one it was set to.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
TAMBREL_ENUM_NAMES(ScreenOrientation, {ScreenOrientation::Portrait, "Portrait"},
                   {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                   {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
                   {ScreenOrientation::LandscapeRight, "LandscapeRight"},
                   {ScreenOrientation::AutoRotation, "AutoRotation"})

// Keeps the device's safe-area rectangle in the game's constants, refreshed when it wakes, on
// every turn of the device and whenever the screen changes size (a resized window stands for a
// turned phone), and tells the safe-area panels to fit it again.
class SaveSafeArea : public Nilo::SingletonComponent<SaveSafeArea> {
public:
    engine::Ref<engine::RectTransform> Panel;
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;
    engine::Event<ScreenOrientation> OnOrientationChanged;

    // True when the device keeps part of the screen for itself.
    static bool HasSafeArea();
    // The device's safe area, in pixels.
    static engine::Rect GetSafeArea();

    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription orientationChange_;
    engine::Subscription sizeChange_;
};
