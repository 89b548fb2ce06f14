/*
 * Lends out instances of one template and takes them all back at once, so they can be used again
 * instead of rebuilt. The lists objects_ and lent_ run in parallel: Make adds to both, and index i
 * means the same instance in each.
 */
#include "wordgames/wordconnect/ObjectPool.h"

#include "platform/engine/ui/RectTransform.h"

namespace WordConnect {

using namespace engine;

ObjectPool::ObjectPool(Prefab objectTemplate, int preFill, GameObject* poolParent)
    : template_(std::move(objectTemplate)) {
    auto* container = RectTransform::Create("pool_container", poolParent)->gameObject();
    // Switched off before the filling, so pooled instances stay hidden under it.
    container->SetActive(false);
    container_ = container;
    for (int i = 0; i < preFill; ++i) Make();
}

GameObject* ObjectPool::Make() {
    if (!container_ || !template_) return nullptr;
    GameObject* made = Instantiate(template_, container_.get());
    if (!made) return nullptr;
    objects_.emplace_back(made);
    lent_.push_back(false);
    return made;
}

GameObject* ObjectPool::GetObject(GameObject* parent) {
    int index = -1;
    // Takes the first slot that is free and whose reference is not null.
    for (int i = 0; i < static_cast<int>(objects_.size()) && index < 0; ++i)
        if (!lent_[i] && objects_[i]) index = i;
    if (index < 0) {
        if (!Make()) return nullptr;
        // Make appends, so the new instance is the last one. A pool filled with 5 grows to 6 on
        // the sixth loan.
        index = static_cast<int>(objects_.size()) - 1;
    }
    GameObject* object = objects_[index].get();
    lent_[index] = true;
    object->SetParent(parent, false);
    object->SetActive(true);
    return object;
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (int i = 0; i < static_cast<int>(objects_.size()); ++i) {
        if (!lent_[i]) continue;
        lent_[i] = false;
        if (GameObject* object = objects_[i].get()) {
            object->SetActive(false);
            if (container_) object->SetParent(container_.get(), false);
        }
    }
}

}  // namespace WordConnect
