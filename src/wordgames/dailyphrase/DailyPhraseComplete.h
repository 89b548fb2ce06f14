#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// The daily phrase's win popup that pays the reward itself: the clovers fly into the counter,
// one doubling is offered (free on the first phrase, else by a rewarded ad), then the gift step
// leads back to the map.
class DailyPhraseComplete : public engine::Component {
public:
    static constexpr float FlyInDelay = 0.25f;
    static constexpr float CountUpSeconds = 0.5f;
    static constexpr float GiftSeconds = 3;
    static constexpr int MostParticles = 10;
    static constexpr float ParticleSize = 80;
    static constexpr int FlyInOrder = 5100;

    engine::Ref<engine::Text> _CloverText;
    engine::Ref<engine::Text> _RewardText;
    std::array<engine::Ref<engine::LayoutGroup>, 2> _Layouts;
    std::vector<engine::Ref<engine::RectTransform>> _CloverIcons;
    engine::Ref<engine::Button> _RV;
    engine::Ref<engine::Button> _FreeRV;
    engine::Ref<engine::Button> _Continue;
    engine::Ref<engine::GameObject> _Gift;
    engine::Ref<engine::Button> _LuckyBox;
    int hasCompletedDailyPhraseOnce = -1;

    // The doubling: the reward is paid a second time and counted up.
    void RvReward();
    engine::Routine GiftStep();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Reward();
    engine::Routine CountUp(int from, int to);
    void FlyIn(int before, int after, int amount);
    void Relayout(int group);
    void Leave();
};

}  // namespace Nilo
