#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace MiniGame2 {

// A list of places, shuffled once when made.
class Positions : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _Transforms;

protected:
    void Awake() override;
};

// Moves its object down, faster and faster until half a minute in.
class SimpleMove : public engine::Component {
public:
    float _Speed = 2;
    float _MaxSpeed = 3.5f;
    static constexpr float kRampSeconds = 30;

protected:
    void Start() override;
    void Update() override;

private:
    float startSpeed_ = 2;
    float elapsed_ = 0;
};

}  // namespace MiniGame2
