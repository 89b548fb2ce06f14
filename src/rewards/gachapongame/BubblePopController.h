#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo::GachaponGame::BubblePop {

// The balloon-pop prize game: three balloons float over a hedgehog; each tap sends its pin at one,
// and the popped balloons reveal the prize's entries in order, whichever is popped first.
class BubblePopController : public engine::Component {
public:
    struct ConfettiColor {
        engine::Color c1, c2;
    };
    static constexpr int Balloons = 3;
    static constexpr float PopAfter = 0.15f;
    static constexpr float EndSeconds = 2;
    static constexpr float FadeSeconds = 0.25f;

    std::vector<ConfettiColor> _ConfettiColors;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::GameObject> _SquishyFace;
    engine::Ref<engine::RectTransform> _Hedgehog, _Puff, _Pin;
    std::vector<engine::Ref<engine::Button>> _Balloons;
    std::vector<engine::Ref<engine::RectTransform>> _BalloonRects, _BalloonLines;
    std::vector<engine::Ref<engine::Image>> _BalloonIcons;
    engine::Ref<engine::Image> _Confetti;
    int balloonsLeft = Balloons;
    std::deque<std::string> prizesQueue;
    Structs::Prize prize;
    bool ending = false;

    void Shoot(int index);
    void PopBalloon(int index);
    void SetConfettiColor(int index);

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<bool> shot_;
};

}  // namespace Nilo::GachaponGame::BubblePop
