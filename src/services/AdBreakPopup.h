#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/AdCallbacks.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// The ad-break popup of the hub registry's templates: it waits for the next interstitial and, once
// that ad has been on screen and closed, pays a few gold notes and goes away. An ad that fails pays
// nothing. The notes fly from the popup's gold icon to its own gold counter.
class AdBreakPopup : public engine::Component {
public:
    static constexpr int GoldNotes = 5;
    static constexpr float RemoveAfterSeconds = 1.6f;

    engine::Ref<engine::RectTransform> _GoldIcon;
    engine::Ref<UIAttractor> _GoldAttractor;

    // The popup under `parent`, hidden (the presenter shows it).
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void Listen();
    void PayGold();
    void OnInterstitial(::Services::Ads::AdCallbacks::InterstitalState state);

    bool adShown_ = false;
    bool done_ = false;
};

}  // namespace Nilo
