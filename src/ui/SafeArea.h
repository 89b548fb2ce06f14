#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
}

// Anchors its UI panel to the safe-area rectangle the keeper stores, when it is made, whenever it
// is enabled and whenever the keeper refreshes. Decorations in `_ExcessObjs` fill the bands outside
// the safe area and show only when the panel was narrowed.
class SafeArea : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea;
    bool ConformX = true;
    bool ConformY = true;
    bool DontConformLeft = false;
    std::vector<engine::Ref<engine::GameObject>> _ExcessObjs;

    bool SafeAreaAppliedX() const { return safeAreaAppliedX; }
    bool SafeAreaAppliedY() const { return safeAreaAppliedY; }

    // The stored rectangle; the device's own while none has been stored yet.
    static engine::Rect GetSafeArea();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySafeArea(engine::Rect area);

    bool safeAreaAppliedX = false;
    bool safeAreaAppliedY = false;
    engine::Subscription keeper_;
};
