/*
 * Implements the object tree and the functions that change it. An object is owned by its parent's
 * child list or, at a root, by its scene's root list, so moving it means moving a unique_ptr
 * between lists. World values are not stored: Transform works them out by walking up the parents.
 * Changes of active state set the flag first, then hand the tree to the Engine, then tell the
 * hierarchy listeners. Objects made inside a BuildScope are dormant and skip that activation;
 * closing the outermost scope calls the engine's FinishBuild.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/system/Assert.h"
#include "platform/system/Log.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform : nullptr;
}

// Scales, rotates, then moves, and lets the parent do the same to the result, up to the root. With
// scale 2, rotation 180 and position (3, 0), local (1, 0) becomes (2, 0), then (-2, 0), then (1,
// 0) in the parent's space. Rotation leaves z alone.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 scaled = Vec2::Scale(local.xy(), localScale.xy());
    Vec2 rotated = math::Rotate(scaled, localEulerZ);
    Vec3 inParent{rotated.x + localPosition.x, rotated.y + localPosition.y,
                  local.z * localScale.z + localPosition.z};
    auto* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the recursion brings the point into the parent's space first,
// then position, rotation and scale are taken off in that order.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    auto* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec2 offset = inParent.xy() - localPosition.xy();
    Vec2 unrotated = math::Rotate(offset, -localEulerZ);
    // A scale near zero is replaced by 1e-12, so an axis flattened to 0 gives a huge number (an
    // offset of 1 gives 1e12) instead of infinity, and an offset of 0 gives 0 instead of NaN.
    auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
    return {unrotated.x / safe(localScale.x), unrotated.y / safe(localScale.y),
            (inParent.z - localPosition.z) / safe(localScale.z)};
}

// localPosition is already a point in the parent's space, so it goes through the parent's
// TransformPoint, not this transform's own.
Vec3 Transform::position() const {
    auto* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    auto* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// Angles are summed up the chain without wrapping: 20 under a parent at 350 reads 370.
float Transform::eulerZ() const {
    auto* p = parent();
    return p ? p->eulerZ() + localEulerZ : localEulerZ;
}

// The inverse of eulerZ: for 90 in the world under a parent at 30, the local angle becomes 60.
void Transform::SetEulerZ(float worldDegrees) {
    auto* p = parent();
    localEulerZ = p ? worldDegrees - p->eulerZ() : worldDegrees;
}

// Multiplies the scales axis by axis and ignores the rotations between the levels.
Vec3 Transform::lossyScale() const {
    auto* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    TAMBREL_ASSERT(MainThread::IsMainThread(), "objects are made and destroyed on the main thread only");
    auto& engine = Engine::Current();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // While a BuildScope is open the object is marked dormant, which keeps AttachComponent,
    // SetActive and SetParent from waking anything, and is listed for FinishBuild.
    if (engine.buildDepth > 0) {
        raw->dormant_ = true;
        engine.builtObjects.emplace_back(raw);
    }
    // A child gets no scene handle of its own, since scene() reads the root's. The raw pointer
    // stays valid after the move because only ownership changes hands.
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        parent->NotifyHierarchy(HierarchyChange::Children);
    } else {
        SceneData* scene = &engine.scenes_.ForNewObjects();
        raw->sceneHandle_ = scene->handle;
        scene->roots.push_back(std::move(object));
    }
    return raw;
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (!go->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    // Set before the engine is called, so that activeInHierarchy already gives the new answer to
    // code run by the activation.
    activeSelf_ = active;
    // Under an inactive parent the effective state does not change, so only the flag is kept.
    if (parentActive && !dormant_ && !destroying_) {
        if (active)
            Engine::Current().ActivateTree(*this);
        else
            Engine::Current().DeactivateTree(*this);
    }
    if (parent_) parent_->NotifyHierarchy(HierarchyChange::Children);
}

// Only the root's handle counts. SetParent leaves the old handle on an object that becomes a
// child, so a child's own value may be out of date.
Scene GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return Scene(root->sceneHandle_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents endless. IsChildOf does not count the object
    // itself, hence the separate test.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: " + name + " cannot become a child of its own descendant");
        return;
    }
    auto& engine = Engine::Current();
    // World values and active state depend on the current ancestors, so they are read before
    // parent_ changes.
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = transform.position();
    float worldRot = transform.eulerZ();
    Vec3 worldScale = transform.lossyScale();

    // Take this object out of its current list.
    std::unique_ptr<GameObject> self;
    // Moves the owning pointer out before erasing its slot; erasing first would delete this
    // object.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    // Read while the old parent is still linked, so an object detached to the top level stays in
    // the scene it was in.
    int sceneHandle = scene().handle();
    if (parent_)
        take(parent_->children_);
    else if (auto* s = engine.scenes_.Find(sceneHandle))
        take(s->roots);
    // Not found in the list that should own it: leave with parent_ and the lists unchanged.
    if (!self) return;

    GameObject* oldParent = parent_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        auto* s = engine.scenes_.Find(sceneHandle);
        if (!s) s = &engine.scenes_.ForNewObjects();
        sceneHandle_ = s->handle;
        s->roots.push_back(std::move(self));
    }
    // Solves for local values that give the old world values under the new parent; a world scale
    // of 4 under a parent scale of 2 becomes a local 2. Without this the local values stay and the
    // object shifts with its new parent.
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetEulerZ(worldRot);
        Vec3 parentScale = newParent ? newParent->transform.lossyScale() : Vec3::one();
        // A parent scale near zero cannot be divided out, so the world scale is taken over as it
        // is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        transform.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                div(worldScale.z, parentScale.z)};
    }
    // The engine is called only if the move changed the effective state, such as from an active
    // parent to an inactive one.
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !dormant_ && !destroying_) {
        if (nowActive)
            engine.ActivateTree(*this);
        else
            engine.DeactivateTree(*this);
    }
    // Told once the move and any activation are done.
    if (oldParent) oldParent->NotifyHierarchy(HierarchyChange::Children);
    if (parent_) parent_->NotifyHierarchy(HierarchyChange::Children);
    // The object's own listeners hear Parent, while the old and new parents' listeners hear
    // Children.
    NotifyHierarchy(HierarchyChange::Parent);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// Follows a slash-separated path down through direct children, inactive ones included. Each level
// takes the first child with the name and never goes back: if the first "a" has no "b", "a/b"
// gives null even when a second "a" has one. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Also gives 0 when the object is in no list, so 0 alone does not prove it is first.
int GameObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (auto* s = Engine::Current().scenes_.Find(sceneHandle_))
        list = &s->roots;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (auto* s = Engine::Current().scenes_.Find(sceneHandle_))
        list = &s->roots;
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // The target is the index after removal. In A, B, C, moving A to 1 leaves B, C and then
    // inserts to give B, A, C. Out-of-range values go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
    // Reordering roots raises no notice, as there is no parent to tell.
    if (parent_) parent_->NotifyHierarchy(HierarchyChange::Children);
}

void GameObject::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping the oversized index to the last place.
    SetSiblingIndex(1 << 30);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* go = parent_; go; go = go->parent_)
        if (go == ancestor) return true;
    return false;
}

// Starts with the root's own name, whereas Find starts below the object it is called on.
std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// The event is made on first request; until then NotifyHierarchy has nothing to raise.
Event<HierarchyChange>& GameObject::hierarchyChanged() {
    if (!hierarchyChanged_) hierarchyChanged_ = std::make_unique<Event<HierarchyChange>>();
    return *hierarchyChanged_;
}

void GameObject::NotifyHierarchy(HierarchyChange change) {
    // A tree on its way out has nothing left to lay out.
    if (hierarchyChanged_ && !destroying_) hierarchyChanged_->Raise(change);
}

// Visits a parent before its children. Without includeInactive an inactive object cuts off its
// whole subtree, but ancestors above the starting object are not checked.
void GameObject::VisitTree(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !activeSelf_) return;
    visit(*this);
    // Index loop: the visitor may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->VisitTree(visit, includeInactive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before AwakeAndEnable, since name() and transform() read through the owner.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (dormant_) return;
    if (!destroying_ && activeInHierarchy()) Engine::Current().AwakeAndEnable(*raw);
}

namespace {
// The walk cannot be stopped early, so after the first match the tests on found make the remaining
// visits do nothing.
GameObject* FindFirst(const std::function<bool(GameObject&)>& match) {
    GameObject* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        if (found) return;
        root.VisitTree(
            [&](GameObject& go) {
                if (!found && go.activeInHierarchy() && match(go)) found = &go;
            },
            false);
    });
    return found;
}
}  // namespace

GameObject* GameObject::FindByName(std::string_view name) {
    return FindFirst([&](GameObject& go) { return go.name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](GameObject& go) { return go.tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        root.VisitTree(
            [&](GameObject& go) {
                if (go.activeInHierarchy() && go.tag == tag) out.push_back(&go);
            },
            false);
    });
    return out;
}

// ---- Component ----

namespace {
using ClonerMap = std::unordered_map<std::type_index, Component* (*)(const Component&)>;
// A function-local static is built on first call, so the map is ready even for a registration made
// during static initialisation.
ClonerMap& Cloners() {
    static ClonerMap cloners;
    return cloners;
}
}  // namespace

void Component::RegisterCloner(const std::type_info& type, Cloner cloner) {
    Cloners()[std::type_index(type)] = cloner;
}

// Looks up the exact type; a cloner registered for a base class is not found for a derived one,
// which gives null.
Component::Cloner Component::ClonerOf(const std::type_info& type) {
    auto it = Cloners().find(std::type_index(type));
    return it == Cloners().end() ? nullptr : it->second;
}

Transform& Component::transform() const {
    return gameObject_->transform;
}
// Also true when only the owning object is going. A component not yet attached has no owner to
// ask.
bool Component::isBeingDestroyed() const {
    return destroying_ || destroyed_ || (gameObject_ && gameObject_->destroying_);
}

const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no active, awake owner only the flag changes and the engine is not called.
    if (destroyed_ || !gameObject_ || gameObject_->dormant_ || !gameObject_->activeInHierarchy()) return;
    auto& engine = Engine::Current();
    if (enabled)
        engine.AwakeAndEnable(*this);
    else
        engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object must be active, but the component's own enabled flag is not checked.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Routine not started: " + (gameObject_ ? gameObject_->Path() : std::string("?")) +
                   " is inactive");
        return {};
    }
    // The component is passed as owner, the key StopAllRoutines later stops by.
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Current().routines().Stop(handle.id());
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAllFor(this);
}

// ---- object functions ----

void Destroy(GameObject* object, double seconds) {
    TAMBREL_ASSERT(MainThread::IsMainThread(), "objects are made and destroyed on the main thread only");
    // Only queues the request, so the object is still there when this returns; null is ignored.
    if (object) Engine::Current().QueueDestroy(object, false, seconds);
}

void Destroy(Component* component) {
    TAMBREL_ASSERT(MainThread::IsMainThread(), "objects are made and destroyed on the main thread only");
    if (component) Engine::Current().QueueDestroy(component, true, 0);
}

void DestroyImmediate(GameObject* object) {
    TAMBREL_ASSERT(MainThread::IsMainThread(), "objects are made and destroyed on the main thread only");
    // Bypasses the queue and destroys within this call, so callers must not use the pointer
    // afterwards.
    if (object) Engine::Current().DestroyObjectNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    auto& engine = Engine::Current();
    // Scenes own roots only, so asking to keep a child keeps its entire tree.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    auto* from = engine.scenes_.Find(root->scene().handle());
    auto& kept = engine.scenes_.Kept();
    if (!from || from == &kept) return;
    auto it = std::find_if(from->roots.begin(), from->roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots.end()) return;
    auto owned = std::move(*it);
    from->roots.erase(it);
    // Changing the root's handle is enough for every descendant, as scene() looks it up there.
    owned->sceneHandle_ = kept.handle;
    kept.roots.push_back(std::move(owned));
}

BuildScope::BuildScope() {
    ++Engine::Current().buildDepth;
}

BuildScope::~BuildScope() {
    auto& engine = Engine::Current();
    // Scopes nest: going from 2 to 1 does nothing, from 1 to 0 finishes the build. The depth is
    // already 0 when FinishBuild starts, so it no longer marks new objects dormant.
    if (--engine.buildDepth == 0) engine.FinishBuild();
}

void ForEachLoadedRoot(const std::function<void(GameObject&)>& visit) {
    auto& engine = Engine::Current();
    const auto& records = engine.scenes_.records();
    // Both loops use indices and reread the size, so a visitor may add scenes or roots. The kept
    // scene is visited even when not marked loaded.
    for (std::size_t s = 0; s < records.size(); ++s) {
        auto* scene = records[s].get();
        if (!scene->isLoaded && !scene->kept) continue;
        for (std::size_t i = 0; i < scene->roots.size(); ++i) visit(*scene->roots[i]);
    }
}

namespace {

// Makes a new Life for each object and component, keyed by the original's, before any copying
// starts. CloneTree can then map a reference to a part of the tree it has not copied yet.
void PrepareClone(const GameObject& original, detail::CloneMap& map) {
    map.lives.emplace(original.life().get(), std::make_shared<detail::Life>());
    for (auto& c : original.components())
        map.lives.emplace(c->life().get(), std::make_shared<detail::Life>());
    for (int i = 0; i < original.childCount(); ++i) PrepareClone(*original.GetChild(i), map);
}

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    // Stays open until return, so FinishBuild runs after the copy is complete and in position.
    BuildScope scope;
    detail::CloneMap map;
    PrepareClone(*original, map);
    GameObject* root = Engine::Current().CloneTree(*original, parent, map);
    // Only the position is matched to the original's; rotation and scale stay relative to the new
    // parent.
    if (parent && worldPositionStays) root->transform.SetPosition(original->transform.position());
    return root;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    // Keeps what the prefab creates dormant until its function has returned.
    BuildScope scope;
    return prefab(parent);
}

}  // namespace engine
