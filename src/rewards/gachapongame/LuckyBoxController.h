#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"

namespace engine {
class Button;
}  // namespace engine

namespace Nilo::GachaponGame::LuckyBox {

// The lucky-box prize game: a row of shaking gifts; the one the player taps opens on the prize.
class LuckyBoxController : public engine::Component {
public:
    static constexpr float EndSeconds = 2;
    static constexpr float FadeSeconds = 0.25f;

    std::vector<engine::Ref<engine::Button>> _Gifts;
    bool opened = false;
    Structs::Prize prize;

    // Ignored once a gift is open.
    void OpenGift(int index);

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void End();
};

}  // namespace Nilo::GachaponGame::LuckyBox
