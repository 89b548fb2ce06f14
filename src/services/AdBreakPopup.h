#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/AdCallbacks.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Nilo {

// The ad-break popup of the hub registry's templates: it waits for the next interstitial and, once
// that ad has been on screen and closed, pays a few gold notes and goes away. An ad that fails pays
// nothing.
class AdBreakPopup : public engine::Component {
public:
    static constexpr int GoldNotes = 5;
    static constexpr float RemoveAfterSeconds = 1.6f;

    engine::Ref<engine::RectTransform> _GoldIcon;
    engine::Ref<engine::RectTransform> _GoldAttractor;

    // The popup under `parent`, hidden (the presenter shows it).
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void Listen();
    void OnInterstitial(::Services::Ads::AdCallbacks::InterstitalState state);

    bool adShown_ = false;
    bool done_ = false;
};

}  // namespace Nilo
