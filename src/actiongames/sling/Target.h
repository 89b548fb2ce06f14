#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
}

namespace Nilo::BonusGame::Sling {

// A flower the frog grabs. It pops when grabbed; one with a timer blinks after a while and drops
// the frog, closes for three seconds and opens again.
class Target : public engine::Component {
public:
    static constexpr engine::Color kOrange{1, 0.6334349f, 0, 1};
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

    engine::Ref<engine::SpriteRenderer> _Center;
    std::vector<engine::Ref<engine::GameObject>> _Petals;
    bool _HasTimer = false;
    engine::Ref<engine::GameObject> _ArmTarget;
    bool _Ready = true;
    engine::Event<> activatedCallback;
    std::array<engine::Vec2, 12> petalPositions{};
    engine::TweenHandle timer;

    virtual void Activated();
    virtual void Deactivated();
    virtual void Reactivated();

protected:
    void Awake() override;
    void OnDestroy() override;
    void StartBlink();
    void Timeout();
    void ComeBack();
    void SetColliderOn(bool on);
    void Pop();
    engine::TweenHandle HeartColor(engine::Color to, float seconds);
    engine::GameObject* PetalRing() const;

private:
    engine::TweenHandle comeBack_, reactivate_;
};

}  // namespace Nilo::BonusGame::Sling
