#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/system/StaticResets.h"

// Watches the device: once a second of real time it compares the screen size and the way the
// device is held with what it saw last, and announces a turn between the four upright and
// sideways positions (lying flat or an unknown reading is no turn).
class DeviceChange : public engine::Component {
public:
    static inline engine::Event<engine::DeviceOrientation> OnOrientationChange;
    // The screen's pixel size changed; nothing in the game listens yet.
    static inline engine::Event<engine::Vec2> OnResolutionChange;
    static inline float CheckDelay = 1.0f;
    // The last turn seen by any watcher.
    static inline engine::DeviceOrientation orientation = engine::DeviceOrientation::Unknown;

    // This watcher's own flag: a later watcher watches even after an earlier one went.
    bool isAlive = true;

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Start() override;
    void OnDestroy() override { isAlive = false; }

private:
    engine::Routine CheckForChange();

    engine::Vec2 resolution_;
};
