#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls the hooks below in the order the frame
// loop and the object's activation fix. The per-frame hooks (FixedUpdate, Update, LateUpdate) are
// called only on components whose type overrides them.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // Components come from the block pool, so those of one type lie side by side in memory.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in hierarchy, and past its OnEnable.
    bool isActiveAndEnabled() const { return enabledState_; }
    // True from the start of its destruction (or its object's) on, so an OnDisable can tell going
    // away from being switched off.
    bool isBeingDestroyed() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first stretch now; it then resumes in the routine phase of later frames.
    // It stops when this object is deactivated or destroyed. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;
    // A copy (made when a tree is instantiated) starts its own life: not awake, not started.
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    // How to copy each component type that can be copied, by its dynamic type: kept beside the
    // components rather than in them, so the frame loop walks less memory.
    using Cloner = Component* (*)(const Component&);
    static void RegisterCloner(const std::type_info& type, Cloner cloner);
    static Cloner ClonerOf(const std::type_info& type);

    // The engine's lists of enabled components: all of them, and those with each per-frame hook.
    enum PhaseList : int { kAllEnabled, kFixedUpdate, kUpdate, kLateUpdate, kPhaseListCount };
    static constexpr std::uint8_t HookBit(PhaseList list) { return static_cast<std::uint8_t>(1u << list); }
    static constexpr std::uint8_t kAllFrameHooks =
        (1u << kFixedUpdate) | (1u << kUpdate) | (1u << kLateUpdate);

    // The per-frame hooks T overrides. A hook T declares itself out of reach here (protected or
    // private) is overridden, as one in reach is unless it is still the base's.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (!requires { &T::FixedUpdate; })
            hooks |= HookBit(kFixedUpdate);
        else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            hooks |= HookBit(kFixedUpdate);
        if constexpr (!requires { &T::Update; })
            hooks |= HookBit(kUpdate);
        else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            hooks |= HookBit(kUpdate);
        if constexpr (!requires { &T::LateUpdate; })
            hooks |= HookBit(kLateUpdate);
        else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= HookBit(kLateUpdate);
        return hooks;
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroying_ = false;
    std::uint8_t frameHooks_ = kAllFrameHooks;
    std::array<int, kPhaseListCount> listIndex_{-1, -1, -1, -1};
};

}  // namespace engine
