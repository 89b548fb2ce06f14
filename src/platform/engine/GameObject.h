#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Scene;

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
class Transform {
public:
    Vec3 localPosition;
    float localEulerZ = 0;
    Vec3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* owner_;
};

// What changed about an object's place in the tree, as its hierarchy notice says.
enum class HierarchyChange {
    Parent,    // it moved to another parent (or to or from a scene's roots)
    Children,  // a child came, went, moved among its siblings, or was turned on or off
};

// A node of the scene tree: name, tag, layer, active flag, parent, ordered children, components.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{this};

    // A new active object under `parent`, or a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Scene scene() const;
    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (or to the root of its scene for null), as the last child.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A descendant by a path of names ("Panel/Button"), active or not.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // Names from the scene root down: "Canvas/Panel/Button".
    std::string Path() const;

    // Raised inside the call that changes the tree: Parent on the object that moved, Children on
    // its old and new parents (and on the parent of a child created, destroyed, reordered, turned
    // on or off). Made on first use, so objects nobody watches carry no listener list.
    Event<HierarchyChange>& hierarchyChanged();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool CompareTag(std::string_view t) const { return tag == t; }

    // Visits this object and its descendants depth-first, parents before children.
    void VisitTree(const std::function<void(GameObject&)>& visit, bool includeInactive = true);

    // The first active object with this name or tag in any loaded scene.
    static GameObject* FindByName(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void NotifyHierarchy(HierarchyChange change);

    bool activeSelf_ = true;
    bool dormant_ = false;  // built inside a build scope: hooks wait for the scope's end
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    int sceneHandle_ = 0;  // meaningful on roots
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Event<HierarchyChange>> hierarchyChanged_;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->frameHooks_ = Component::FrameHooksOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        [[maybe_unused]] static const bool registered =
            (Component::RegisterCloner(
                 typeid(T), [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); }),
             true);
    }
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto collect = [&](auto& self, const GameObject& go) -> void {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        for (auto& child : go.children_)
            if (includeInactive || child->activeSelf_) self(self, *child);
    };
    collect(collect, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// ---- object functions ----

// Destroys at the end of the frame (or after `seconds` of scaled time): hooks first, then routines,
// tweens and delayed calls bound to it, then the object itself.
void Destroy(GameObject* object, double seconds = 0);
void Destroy(Component* component);
// Destroys now; for tests and teardown.
void DestroyImmediate(GameObject* object);

// Copies an object tree under `parent` (null: a root of the active scene). References inside the
// copied tree point into the copy. Before it returns, the copy's components have all run Awake,
// then all OnEnable.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);

// A prefab is a builder function: it creates its tree under the given parent and returns the root.
using Prefab = std::function<GameObject*(GameObject* parent)>;
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

template <class T>
T* Instantiate(const T* originalComponent, GameObject* parent = nullptr) {
    if (!originalComponent) return nullptr;
    GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Keeps the object's root across Single scene loads.
void DontDestroyOnLoad(GameObject* object);

// Objects and components created inside a build scope stay quiet until the outermost scope ends;
// then every component of them runs Awake, and after that OnEnable, as a loaded scene does.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

void ForEachLoadedRoot(const std::function<void(GameObject&)>& visit);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        auto found = root.GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    });
    return out;
}

}  // namespace engine
