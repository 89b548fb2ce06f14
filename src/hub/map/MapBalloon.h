#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Nilo {

class AdRewardButton;

// A reward balloon floating over the map along one of three loops, swinging and breathing, with a
// shadow on the ground. The free one pays 50 of the scarcer of clovers and gold notes; a rewarded
// one opens an ordinary box after an ad.
class MapBalloon : public engine::Component {
public:
    enum class BalloonType { Rewarded = 0, Free = 1 };

    static constexpr int kFreeAmount = 50;
    // Map units from the balloon to its shadow on the ground.
    static constexpr float kShadowDrop = 3;

    BalloonType balloonType = BalloonType::Rewarded;
    engine::Ref<engine::GameObject> _Shadow;
    // The clover balloon, then the gold-note balloon.
    std::array<std::string, 2> _FreeBallonSprs;
    float pathDuration = 5;  // path speed in map units per second
    float rotationDuration = 2;
    float rotationAngle = 15;
    // Canvas units per map unit, where the balloon sits on a world canvas.
    float unitsPerMapUnit = 100;

    std::vector<engine::Vec3> pathPoints;
    std::vector<std::vector<engine::Vec3>> pathOptions;
    engine::Vec3 initialPosition;
    engine::Vec3 initialScale{1, 1, 1};
    engine::TweenHandle pathTween, rotationTween, scaleTween;
    engine::Ref<AdRewardButton> _RwardBtn;
    Enums::Currency rewardType = Enums::Currency::GOLD_NOTES;

    void OnTap();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Hide();
};

}  // namespace Nilo
