#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class UiParticleBurst;
}

namespace Nilo {

// The hearts a served customer gives, flying to the day's heart bar. The callback runs once: when
// the first heart lands, or when the effect goes before any did (its customer left the screen).
class HeartEffect : public engine::Component {
public:
    engine::Ref<engine::UiParticleBurst> _Burst;

    void Emit(int hearts, std::function<void()> firstLanded);

protected:
    void OnDestroy() override { Fire(); }

private:
    void Fire();
    std::function<void()> firstLanded_;
};

}  // namespace Nilo
