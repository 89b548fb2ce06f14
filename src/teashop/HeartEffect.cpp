/*
 * Plays a burst of hearts and runs one callback at the first arrival, at once without a burst, or
 * on destruction.
 */
#include "teashop/HeartEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/UiParticleBurst.h"

namespace Nilo {

void HeartEffect::Emit(int hearts, std::function<void()> firstLanded) {
    firstLanded_ = std::move(firstLanded);
    if (!_Burst) {
        Fire();
        return;
    }
    _Burst->SetCount(hearts);
    _Burst->onParticleArrived.AddListener(*this, [this](int) { Fire(); });
    _Burst->onLastParticleArrived.AddListener(*this, [this] {
        Fire();
        engine::Destroy(gameObject());
    });
    _Burst->Play();
}

void HeartEffect::Fire() {
    if (!firstLanded_) return;
    // Emptied before the call, so a Fire from inside the callback finds nothing to run.
    auto callback = std::move(firstLanded_);
    firstLanded_ = nullptr;
    callback();
}

}  // namespace Nilo
