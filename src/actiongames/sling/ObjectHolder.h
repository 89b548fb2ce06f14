#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"

namespace Games::Sling {

// The particle templates both jumping games share.
class ObjectHolder : public Nilo::SingletonComponent<ObjectHolder> {
public:
    engine::Ref<engine::GameObject> _BulletParticle;
    engine::Ref<engine::GameObject> _FrogDeathParticle;
};

}  // namespace Games::Sling
