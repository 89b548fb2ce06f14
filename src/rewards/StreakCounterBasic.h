#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Nilo {

// The streak's compact view: today's wins as a bar toward 15 and the streak days as a bar toward
// five, with a line of what is left. The day's reached goal fills its bars once a day.
class StreakCounterBasic : public engine::Component {
public:
    static constexpr float FillSeconds = 1;

    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::Slider> _DayProgress, _StreakSlider;

    static engine::GameObject* Build(engine::GameObject* parent, engine::Vec2 at);

protected:
    void OnEnable() override;
};

}  // namespace Nilo
