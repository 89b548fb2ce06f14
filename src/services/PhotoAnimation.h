#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/services/ShareSheet.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// The photo popup of the hub: the camera mode (the HUD steps aside, the shutter takes the
// photo), then the photo with its share button. The first completed share pays gold notes and,
// a moment later, the share song.
class PhotoAnimation : public PopupAnimation {
public:
    static constexpr const char* ShareText = "Check out this cute and relaxing garden game!";

    engine::Ref<engine::Image> _Screenshot;
    engine::Ref<engine::GameObject> _Currency;
    engine::Ref<engine::GameObject> _Panel;
    engine::Ref<engine::GameObject> _Take;
    engine::Ref<UIAttractor> _Attractor;
    engine::Ref<engine::GameObject> _RewardObj;
    engine::Ref<engine::Text> _RewardText;
    engine::Ref<engine::Text> _RewardAmount;
    engine::Ref<engine::RectTransform> _FromRect;
    engine::Ref<engine::Button> _Share;
    engine::Ref<engine::Button> _Close;
    engine::Ref<engine::Button> _Shutter;
    engine::Ref<engine::Button> _Back;

    void OpenCamera();
    void QuickClose();
    void Open() override;
    void Close() override;
    void SharePhoto();
    void SetRewardClaimed();
    void ShareResult(const engine::services::ShareOutcome& outcome);

    // The popup with its camera controls under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    // Shown by the camera button, not dropped in: the popup comes once the photo is taken.
    void OnEnable() override {}

private:
    engine::Routine ShowPhoto();
    engine::Routine Share();
};

}  // namespace Nilo
