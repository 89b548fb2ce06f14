#pragma once

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {

// The game object or component a tween or delayed call belongs to. Bound to one, it dies silently
// when the target is destroyed; KillAll and CompleteAll find tweens by it.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Object* object) : life_(object ? object->life() : nullptr), given_(true) {}  // NOLINT
    template <class T>
    TweenTarget(const Ref<T>& ref) : TweenTarget(static_cast<const Object*>(ref.get())) {}  // NOLINT
    TweenTarget(const Transform& transform) : TweenTarget(transform.gameObject()) {}        // NOLINT

    // False for "no target"; true also for a target that was already gone when it was given.
    bool given() const { return given_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }
    bool Is(const std::shared_ptr<detail::Life>& life) const { return life_ && life_ == life; }

private:
    std::shared_ptr<detail::Life> life_;
    bool given_ = false;
};

}  // namespace engine
