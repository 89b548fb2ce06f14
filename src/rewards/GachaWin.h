#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Nilo {

class GachaReward;

// The prize-won screen at the end of a prize game: it grants the prize's currencies as it opens,
// lays out one row per reward and, on the claim, flies them into their counters, then fades out
// and hands the songs to the got-song popup. A prize of one song leaves at once for that popup.
class GachaWin : public engine::Component {
public:
    static constexpr float FadeDelay = 2.5f;
    static constexpr float PostCloseDelay = 2.8f;
    static constexpr float FadeSeconds = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> _UIObjs;
    engine::Ref<GachaReward> _RewardTemplate;
    engine::Ref<engine::GameObject> RewardContainer;
    std::string _CasetteSpr;
    std::vector<engine::Ref<engine::GameObject>> _Currencies;
    engine::Ref<engine::GameObject> _Claim;

    void Open(const Structs::Prize& prize);
    void Collect(bool instant);
    void Close();
    void FadeOut(float delay);
    engine::RectTransform* CreateReward(std::string_view sprite, int amount);

    static engine::GameObject* Build(engine::GameObject* parent);

private:
    std::vector<std::function<void()>> claimList_, postCloseList_;
    bool instant_ = true;
};

}  // namespace Nilo
