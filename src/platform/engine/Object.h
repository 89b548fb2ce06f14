#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {

// Shared by an object and every Ref to it; the engine clears `object` when the object is destroyed.
// The id lives here rather than in the object, so that components stay small.
struct Life {
    Object* object = nullptr;
    // Unique for the whole run: a counter, never reused (an address would be, once the object is
    // freed). Lives are made on the main thread only.
    std::int64_t id = NextId();

    static std::int64_t NextId() {
        static std::int64_t next = 0;
        return ++next;
    }
};

// While a tree is being copied, Refs and objects of the original are mapped to their copies, so
// that references inside the copied tree point into the copy (as a copied prefab expects).
struct CloneMap {
    std::unordered_map<const Life*, std::shared_ptr<Life>> lives;

    static CloneMap*& Current() {
        static thread_local CloneMap* current = nullptr;
        return current;
    }
};

inline std::shared_ptr<Life> Remap(const std::shared_ptr<Life>& life) {
    CloneMap* map = CloneMap::Current();
    if (!map || !life) return life;
    auto it = map->lives.find(life.get());
    return it == map->lives.end() ? life : it->second;
}

}  // namespace detail

// Base of game objects and components: a name and the life token behind Ref.
class Object {
public:
    virtual ~Object();

    const std::shared_ptr<detail::Life>& life() const { return life_; }
    // Unique per object for the whole run.
    std::int64_t GetInstanceID() const { return life_->id; }

protected:
    Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
    // A copy gets a life of its own: the one prepared for it by the clone map, or a fresh one.
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }

private:
    friend class Engine;
    std::shared_ptr<detail::Life> life_;
};

inline Object::~Object() {
    if (life_ && life_->object == this) life_->object = nullptr;
}

inline Object::Object(const Object& other) {
    auto mapped = detail::Remap(other.life_);
    if (mapped && mapped != other.life_) {
        life_ = std::move(mapped);
        life_->object = this;
    } else {
        life_ = std::make_shared<detail::Life>(detail::Life{this});
    }
}

// A weak handle to a game object or component. It reads as null once its target is destroyed.
// Every reference kept beyond one call is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                        // NOLINT
    Ref(T* target) : life_(target ? target->life() : nullptr) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(detail::Remap(other.life_)) {}  // NOLINT
    Ref(const Ref& other) : life_(detail::Remap(other.life_)) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    Ref& operator=(T* target) {
        life_ = target ? target->life() : nullptr;
        return *this;
    }

    T* get() const {
        if (!life_ || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

    // The same target seen as another type; null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void Reset() { life_.reset(); }
    // True when this Ref was set and its target is gone.
    bool IsDestroyed() const { return life_ && !life_->object; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
