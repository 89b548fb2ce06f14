#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "player/Structs.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo::GachaponGame::LuckySpin {

// The lucky-spin prize game: an eight-segment wheel spun three times, stopping in turn on the
// three entries of the prize; the others show decoys.
class LuckySpinController : public engine::Component {
public:
    static constexpr float spinTime = 2;
    static constexpr int Spins = 3;
    static constexpr float EndSeconds = 2;
    static constexpr float FadeSeconds = 0.25f;

    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::RectTransform> toSpin;
    std::vector<engine::Ref<engine::RectTransform>> _Sections;
    engine::Prefab _Triangle;
    std::vector<engine::Ref<engine::Image>> _Icons;
    // Three placeholders, then the three prize slots.
    std::vector<engine::Ref<engine::GameObject>> _BoxIcons;
    int targetAngle = 0;
    int totalSegments = 8;
    int winSegment = 0;
    int spinCount = 0;
    Structs::Prize prize;
    std::vector<int> winningSegments;
    std::vector<std::string> assignedSprites;

    void AssignPrizes();
    std::string GetRandomSprite() const;
    void Spin();
    int CalculateTargetAngle();

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Start() override;

private:
    engine::Routine StartUp();
    void Stopped();
};

}  // namespace Nilo::GachaponGame::LuckySpin
