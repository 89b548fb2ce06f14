#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

namespace detail {
// Each manager type keeps its own cached instance; tests clear them all between runs.
void RegisterSingletonReset(void (*reset)());
}  // namespace detail

// Base of the scene managers: one cached instance per manager type T (the deriving class itself),
// found on demand among the loaded scenes. It neither keeps its object across scene loads nor
// removes duplicates; a manager that must do either does so in its own creation step.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // The cached manager, or the first one in the loaded scenes (inactive objects included) when
    // nothing live is cached. Null when none exists; the next call searches again.
    static engine::Ref<T> Instance() {
        if (!instance_ && engine::Engine::Exists()) Store(engine::FindObjectOfType<T>(true));
        return instance_;
    }

    static bool Exists() { return static_cast<bool>(Instance()); }

    // Caches the T on the given component's object. The later of two managers of one type wins;
    // the earlier stays alive, unregistered.
    bool SetInstance(engine::Component* component) {
        Store(component ? component->GetComponent<T>() : nullptr);
        return true;
    }

    static void ResetInstance() { instance_.Reset(); }

protected:
    // The creation hook. Managers with a creation step of their own call it first.
    void Awake() override { SetInstance(this); }

private:
    static void Store(T* found) {
        static const bool registered = (detail::RegisterSingletonReset(&ResetInstance), true);
        (void)registered;
        instance_ = found;
    }

    static inline engine::Ref<T> instance_;
};

// Clears every manager type's cached instance.
void ResetSingletonInstances();
TAMBREL_REGISTER_RESET(kSingletonInstancesReset, &ResetSingletonInstances);

}  // namespace Nilo
