#pragma once

#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

// The daily-wins streak: the five streak days so far, today's wins toward 15 and the song-set
// prize, claimed once the fifth day is reached. The popup hides itself after its buttons; the same
// panel can sit embedded in another screen.
class StreakPopup : public PopupAnimation {
public:
    static constexpr float LearnMoreDelay = 0.755f;

    engine::Ref<engine::GameObject> _LearnMore, _Claim, _Available, _GotAll, _Close;
    std::vector<engine::Ref<engine::GameObject>> _Streaks;
    engine::Ref<engine::Text> _StreakText, _Title, _Description, _DayCounter, _DayDescription;
    bool _IsPopup = true;
    std::optional<Structs::Prize> prize;

    void Setup();
    void Claim();
    void LearnMore();

    static engine::GameObject* Build(engine::GameObject* parent);
    // The shop's streak row: the panel embedded, with the compact view under it.
    static engine::GameObject* BuildShopRow(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Hide();
};

// The streak on the level-complete popup: today's wins, or the streak days once today's goal is
// reached.
class StreakCounter : public engine::Component {
public:
    engine::Ref<engine::Text> _Counter, _StreakCounter, _Description;
    engine::Ref<engine::GameObject> _Particle, _StreakParticle, _Day, _Streak;
    std::vector<engine::Ref<engine::GameObject>> _StreakCompletes;

    static engine::GameObject* Build(engine::GameObject* parent, engine::Vec2 at);

protected:
    void OnEnable() override;

private:
    engine::Routine CountUp(int wins);
    engine::Routine GrowMark(engine::Ref<engine::GameObject> mark);
};

}  // namespace Nilo
