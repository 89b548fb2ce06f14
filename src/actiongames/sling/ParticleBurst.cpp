#include "actiongames/sling/ParticleBurst.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"

namespace Nilo::BonusGame::Sling {

void ParticleBurst::OnEnable() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // A template kept hidden in the scene is never shown itself; only its copies puff.
    if (!gameObject()->parent() || gameObject()->parent()->activeInHierarchy()) {
        particles->Emit(count);
        engine::Destroy(gameObject(), particles->lifetime + 0.1);
    }
}

}  // namespace Nilo::BonusGame::Sling
