#pragma once

#include <deque>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "rewards/GachaponBall.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Nilo {

// The capsule machine: ten capsules, one per prize game and the rest at random. Spinning shakes
// them, picks this box's game, rolls its capsule out and opens it; play starts that game.
class Gachapon : public engine::Component {
public:
    static constexpr int BallCount = 10;
    static constexpr float moveAmountX = 100;
    static constexpr float moveAmountY = 520;
    static constexpr float moveDuration = 0.25f;
    static constexpr float LidSeconds = 3;
    static constexpr float PickSeconds = 1;

    engine::Ref<engine::GameObject> fade, topParticles, title;
    std::vector<engine::Ref<engine::RectTransform>> balls;
    engine::Ref<engine::RectTransform> top, ballTarget;
    engine::Ref<engine::Button> spin, play;
    std::vector<engine::Vec2> possiblePositions;
    engine::Prefab _Ball;
    engine::Ref<engine::GameObject> ballContainer;
    std::deque<Enums::GachaponGames> gameQueue;

    // The game of the box being opened: the script's, or the queue's head, moved to its end.
    Enums::GachaponGames ChooseGame();
    void Spin();
    void Play();
    GachaponBall* chosen() const { return chosen_.get(); }

    static engine::GameObject* Build(engine::GameObject* parent);
    static engine::GameObject* BuildBall(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Pick();
    void Arrive();
    void OpenBall();

    engine::Ref<GachaponBall> chosen_;
};

}  // namespace Nilo
