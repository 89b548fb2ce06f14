#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace WordConnect {

// Instances of one template, kept under a hidden "pool_container" and lent out to parents.
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(engine::Prefab objectTemplate, int preFill, engine::GameObject* poolParent);

    // A free instance (or a new one) under `parent`, shown.
    engine::GameObject* GetObject(engine::GameObject* parent);
    // Every lent instance hidden and back in the pool.
    void ReturnAllObjectsToPool();

    engine::GameObject* container() const { return container_.get(); }
    int size() const { return static_cast<int>(objects_.size()); }

private:
    engine::GameObject* Make();

    engine::Prefab template_;
    engine::Ref<engine::GameObject> container_;
    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::vector<bool> lent_;
};

}  // namespace WordConnect
