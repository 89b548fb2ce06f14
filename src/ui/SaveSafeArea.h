#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Math.h"
#include "platform/system/EnumNames.h"

// The orientations the game may be shown in; the keeper only reports the one it was set to.
#define NILO_SCREEN_ORIENTATION(M_) \
    M_(Portrait, 0) M_(PortraitUpsideDown, 1) M_(LandscapeLeft, 2) M_(LandscapeRight, 3) M_(AutoRotation, 4)
TAMBREL_SAVED_ENUM(ScreenOrientation, int, NILO_SCREEN_ORIENTATION)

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
