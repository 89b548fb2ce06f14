/*
 * Runs the game frame by frame: Step moves the clock on, then takes scene changes, fixed steps,
 * Start, Update, routines, LateUpdate, rendering and queued destroys in a fixed order, telling the
 * modules of each phase. Enabled components sit in lists of slots, one list for all and one for
 * each per-frame hook. Disabling leaves a hole, which CompactActive removes once no walk is under
 * way. Destroys and scene loads asked for by game code are queued and run at set points of the
 * frame. Hooks may destroy or switch off what is being walked, so the code holds Refs and checks
 * again after each hook.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/audio/AudioModule.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/SpriteLibrary.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/system/Log.h"

namespace engine {
namespace {
// The one living engine. The destructor clears it last, so modules and objects can still reach
// Engine::Current() while they are torn down.
Engine* g_current = nullptr;

// Hooks are game code: one that throws is logged and the frame goes on.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        std::string where = c.gameObject() ? c.gameObject()->Path() : std::string("?");
        Log::Error(std::string(hook) + " of a component on " + where + " threw: " + DescribeException());
    }
}
}  // namespace

Engine::Engine() : routines_(std::make_unique<RoutineScheduler>()) {
    if (g_current) {
        Log::Error("A second engine was made while one runs");
        std::abort();
    }
    // Set before the modules are made, so a module's constructor can already call
    // Engine::Current().
    g_current = this;
    MainThread::ClaimCurrentThread();
    CreateModules();
}

void Engine::CreateModules() {
    // Modules hear each phase in the order they were made, so this list is the frame's order
    // within a phase: input is read before the UI turns it into pointer events, and sounds advance
    // on the frame's real time after both. Modules made later (tests, tools) hear it after these.
    Module<InputModule>();
    Module<EventSystem>();
    Module<AudioModule>();
    Module<TweenManager>();
    auto& ui = Module<CanvasModule>();
    Module<SpriteLibrary>();
    Module<RenderModule>().SetOverlay(&ui);
}

// Objects go first, while the modules still live, then the modules in the reverse of the order
// they were made, so one made later can still use an earlier one in its destructor. The map is
// keyed by type and does not give that order, hence the search.
Engine::~Engine() {
    Shutdown();
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
        for (auto& [type, module] : modules_)
            if (module.get() == *it) {
                // Only the pointer is emptied here; the entry stays until clear() below, so the
                // map does not change while it is walked.
                module.reset();
                break;
            }
    }
    modules_.clear();
    routines_.reset();
    scenes_.DropAll();
    g_current = nullptr;
}

// Ends the program when there is no engine. Code that may run without one asks Exists() first.
Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("The engine is used before it exists");
        std::abort();
    }
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

int Engine::ActiveComponentCount() const {
    const auto& all = lists_[Component::kAllEnabled];
    // Holes stay in the list until it is compacted, so they are taken off: 10 slots with 3 holes
    // are 7 components.
    return static_cast<int>(all.slots.size()) - all.holes;
}

std::size_t Engine::SceneRecordCount() const {
    return scenes_.size();
}

// ---- scenes ----

void Engine::UnloadSceneNow(int handle) {
    auto* scene = scenes_.Find(handle);
    if (!scene || scene->kept || !scene->isLoaded) return;
    // Copied as Refs because DestroyObjectNow takes each root out of scene->roots, and the hooks
    // of one root may destroy another.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene->roots) roots.emplace_back(r.get());
    BeginDestroyBatch();
    for (auto& r : roots)
        if (r) DestroyObjectNow(*r);
    EndDestroyBatch();
    // Looked up again: the hooks run above may have changed the scene list.
    scene = scenes_.Find(handle);
    scene->isLoaded = false;
    scene->roots.clear();
    // If scenes 3 and 5 are loaded and the active 3 goes, 5 becomes active. With no scene left the
    // handle is 0.
    if (scenes_.activeHandle == handle) {
        Scene previous(handle);
        const auto loaded = scenes_.LoadedHandles();
        scenes_.activeHandle = loaded.empty() ? 0 : loaded.front();
        scenes_.activeSceneChanged.Raise(previous, Scene(scenes_.activeHandle));
    }
    scenes_.sceneUnloaded.Raise(Scene(handle));
    // Listeners could still read the scene's name; after them, nothing of it is kept.
    scenes_.Erase(handle);
}

void Engine::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    const SceneList::Registered* registered = scenes_.RegisteredAt(buildIndex);
    if (!registered) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Copied: a builder may register scenes, which moves the registry.
    const std::string name = registered->name;
    const SceneBuilder builder = registered->builder;
    // A kept scene stays through a Single load, since UnloadSceneNow passes over it.
    if (mode == LoadSceneMode::Single)
        for (int h : scenes_.LoadedHandles()) UnloadSceneNow(h);
    const int handle = scenes_.Add(buildIndex).handle;

    // Put back after the build, so a build nested in another leaves the outer scene's handle in
    // place.
    const int previousBuilding = scenes_.buildingHandle;
    scenes_.buildingHandle = handle;
    {
        BuildScope scope;
        try {
            if (builder) builder(Scene(handle));
        } catch (...) {
            // A scene whose builder throws keeps what was built so far and is still announced as
            // loaded below.
            Log::Error("Building scene " + name + " threw: " + DescribeException());
        }
    }
    scenes_.buildingHandle = previousBuilding;

    const SceneData* active = scenes_.Find(scenes_.activeHandle);
    // An additive load takes over as the active scene only when no loaded scene is active.
    // Listeners hear of the new active scene before they hear sceneLoaded.
    if (mode == LoadSceneMode::Single || !active || !active->isLoaded) {
        Scene previous(scenes_.activeHandle);
        scenes_.activeHandle = handle;
        scenes_.activeSceneChanged.Raise(previous, Scene(handle));
    }
    scenes_.sceneLoaded.Raise(Scene(handle), mode);
}

void Engine::RunSceneChanges(bool releasedOnly) {
    auto& pendingSceneOps = scenes_.pending;
    // Operations queued while these run wait for the next call, because only the first `count` are
    // taken. The loop also checks the real size, since a Shutdown from a hook empties the queue.
    std::size_t count = pendingSceneOps.size();
    std::vector<SceneList::PendingOp> finished;
    for (std::size_t i = 0; i < count && i < pendingSceneOps.size();) {
        auto& op = pendingSceneOps[i];
        // Only loads held and let go since; the rest keep their turn, in the order asked.
        if (releasedOnly && (op.unloadHandle || !op.loaded || !op.op->allowSceneActivation)) break;
        if (op.unloadHandle) {
            // Taken out of the queue before it runs: hooks may queue more operations, which can
            // move the vector and leave `op` dangling.
            auto pending = std::move(op);
            pendingSceneOps.erase(pendingSceneOps.begin() + i);
            --count;
            UnloadSceneNow(pending.unloadHandle);
            finished.push_back(std::move(pending));
            continue;
        }
        if (!op.loaded) {
            op.loaded = true;
            // A load stands at 0.9 while it waits for allowSceneActivation and reaches 1 only
            // after the scene is in place.
            op.op->progress = 0.9f;
        }
        if (!op.op->allowSceneActivation) {
            // A held load keeps its place and those behind it still run: with a held A and a free
            // B, B loads and A stays first.
            ++i;
            continue;
        }
        auto pending = std::move(op);
        pendingSceneOps.erase(pendingSceneOps.begin() + i);
        --count;
        LoadSceneNow(pending.buildIndex, pending.mode);
        finished.push_back(std::move(pending));
    }
    // Completion is told only after the walk, so a listener finds all the scene changes of this
    // call done.
    for (auto& f : finished) {
        f.op->progress = 1.0f;
        f.op->isDone = true;
        f.op->completed.Raise(f.op.get());
    }
}

// ---- lifecycle ----

void Engine::EnableComponent(Component& c) {
    // Set before the hook runs, because DisableComponent ignores a component without it: an
    // OnEnable that switches itself off would otherwise stay listed.
    c.enabledState_ = true;
    // The flag travels in the slot beside the pointer, so ForEachIn can pass over an unstarted
    // component without reading its memory. The all-enabled list goes without it, since the Start
    // pass must reach those very components.
    const Slot waiting = c.started_ ? 0 : kWaitingForStart;
    for (int list = 0; list < Component::kPhaseListCount; ++list) {
        const bool all = list == Component::kAllEnabled;
        if (!all && !(c.frameHooks_ & Component::HookBit(Component::PhaseList(list)))) continue;
        auto& slots = lists_[list].slots;
        c.listIndex_[list] = static_cast<int>(slots.size());
        slots.push_back(SlotOf(&c) | (all ? 0 : waiting));
    }
    if (!c.started_) startScan_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    for (int list = 0; list < Component::kPhaseListCount; ++list) {
        auto& [slots, holes] = lists_[list];
        const int at = c.listIndex_[list];
        if (at >= 0 && at < static_cast<int>(slots.size()) && ComponentIn(slots[at]) == &c) {
            // A hole rather than an erase, so a walk in progress keeps its place and the other
            // components' indexes stay right.
            slots[at] = kHole;
            ++holes;
        }
        c.listIndex_[list] = -1;
    }
    // The hook comes last, when the component is out of the lists and isActiveAndEnabled() already
    // reads false.
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::AwakeAndEnable(Component& c) {
    Ref<Component> ref(&c);
    if (!c.awakened_) {
        // Set before the hook, so activating the object from inside Awake does not run Awake
        // twice.
        c.awakened_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!ref) return;
    }
    // Tested after Awake, which may itself have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enabledState_ && !c.destroyed_ && c.gameObject_->activeInHierarchy())
        EnableComponent(c);
}

namespace {
// Lists an object's components before those of its children and leaves out whole branches below an
// inactive object.
void CollectActive(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.activeSelf()) return;
    for (auto& c : go.components()) out.emplace_back(c.get());
    for (int i = 0; i < go.childCount(); ++i) CollectActive(*go.GetChild(i), out);
}
}  // namespace

// Each component gets Awake and OnEnable back to back before the next one is reached, unlike in
// FinishBuild. An earlier hook may switch the tree off again, so activity is checked for each.
void Engine::ActivateTree(GameObject& root) {
    std::vector<Ref<Component>> components;
    CollectActive(root, components);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy()) AwakeAndEnable(*c);
    }
}

void Engine::DeactivateTree(GameObject& root) {
    std::vector<Ref<Component>> components;
    root.VisitTree([&](GameObject& go) {
        // The root is let through whatever its own flag says, since it is the object being
        // switched off.
        if (&go != &root && !go.activeSelf()) return;
        for (auto& c : go.components()) components.emplace_back(c.get());
    });
    for (auto& ref : components)
        if (Component* c = ref.get(); c && c->enabledState_ && !c->gameObject_->activeInHierarchy())
            DisableComponent(*c);
    // A disabled component can still have routines running, so this pass does not ask for
    // enabledState_. One whose object a hook has made active again keeps its routines.
    for (auto& ref : components)
        if (Component* c = ref.get(); c && !c->gameObject_->activeInHierarchy()) routines_->StopAllFor(c);
}

void Engine::FinishBuild() {
    // Taken over first, so objects built by the hooks below gather in a fresh list.
    auto built = std::move(builtObjects);
    builtObjects.clear();
    std::unordered_set<GameObject*> set;
    for (auto& r : built)
        if (r) {
            r->dormant_ = false;
            set.insert(r.get());
        }
    // Depth-first from each built root.
    std::vector<Ref<GameObject>> order;
    for (auto& r : built) {
        // An object whose parent was built too is reached through that parent. If A, its child B
        // and C under an older object were built, the walks start at A and C, and B comes once.
        if (!r || (r->parent_ && set.count(r->parent_))) continue;
        r->VisitTree([&](GameObject& go) { order.emplace_back(&go); });
    }
    std::vector<Ref<Component>> components;
    for (auto& go : order)
        for (auto& c : go->components_) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && !c->awakened_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) {
            c->awakened_ = true;
            Guarded(*c, "Awake", [&] { c->Awake(); });
        }
    }
    // A second pass, so all the Awakes of the build have run before the first OnEnable, which may
    // then rely on its neighbours being set up.
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && c->awakened_ && c->enabled_ && !c->enabledState_ && !c->destroyed_ &&
            c->gameObject_->activeInHierarchy())
            EnableComponent(*c);
    }
}

// `map` must already hold a life for each object of the source tree: the lookup below throws for
// one that is absent.
GameObject* Engine::CloneTree(const GameObject& from, GameObject* into, detail::CloneMap& map) {
    GameObject* copy = GameObject::Create(from.name, into);
    // The copy takes the life prepared for it, so copied Refs that point at it find it.
    auto& life = map.lives.at(from.life().get());
    life->object = copy;
    copy->life_ = life;
    copy->tag = from.tag;
    copy->layer = from.layer;
    copy->activeSelf_ = from.activeSelf_;
    copy->transform.localPosition = from.transform.localPosition;
    copy->transform.localEulerZ = from.transform.localEulerZ;
    copy->transform.localScale = from.transform.localScale;
    for (auto& c : from.components_) {
        if (c->destroyed_) continue;
        const Component::Cloner cloner = Component::ClonerOf(typeid(*c));
        if (!cloner) {
            Log::Error("Instantiate: a component of " + from.Path() + " cannot be copied and was left out");
            continue;
        }
        // Current only while the cloner runs, and cleared on a throw too, so Refs copied elsewhere
        // are not led through this map.
        detail::CloneMap::Current() = &map;
        std::unique_ptr<Component> cloned;
        try {
            cloned.reset(cloner(*c));
        } catch (...) {
            detail::CloneMap::Current() = nullptr;
            throw;
        }
        detail::CloneMap::Current() = nullptr;
        copy->AttachComponent(std::move(cloned));
    }
    for (auto& child : from.children_) CloneTree(*child, copy, map);
    return copy;
}

void Engine::QueueDestroy(Object* object, bool isComponent, double seconds) {
    // Keeps the object's life, not its address, so one destroyed earlier reads as null when its
    // turn comes. The delay runs on scaled time: 2.5 seconds asked at time 10 fall due at 12.5,
    // about 5 real seconds later at a timeScale of 0.5. A negative delay counts as 0.
    pendingDestroys_.push_back({object->life(), isComponent, time.time + std::max(0.0, seconds)});
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> ref(&c);
    // Set before OnDisable, so that hook can tell destruction from being switched off.
    c.destroying_ = true;
    DisableComponent(c);
    // OnDisable may have destroyed this same component in a nested call, which leaves nothing to
    // do here.
    if (!ref) return;
    c.destroyed_ = true;
    if (c.awakened_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!ref) return;
    routines_->StopAllFor(&c);
    GameObject* owner = c.gameObject_;
    auto it = std::find_if(owner->components_.begin(), owner->components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != owner->components_.end()) {
        // Moved out before the erase, so the destructor runs when the owner's list is already in
        // order.
        auto doomed = std::move(*it);
        owner->components_.erase(it);
    }
    NoticeDestroyed();
}

void Engine::NoticeDestroyed() {
    if (destroyBatch_ > 0) {
        destroyedInBatch_ = true;
        return;
    }
    // Walked by index, because a module may be added during a call and move the list.
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnObjectsDestroyed();
}

void Engine::EndDestroyBatch() {
    // Batches nest: at depth 2 the inner end only brings the count to 1, and the outer one sends a
    // single notice for both.
    if (--destroyBatch_ > 0 || !destroyedInBatch_) return;
    destroyedInBatch_ = false;
    NoticeDestroyed();
}

void Engine::DestroyObjectNow(GameObject& object) {
    if (object.destroying_) return;
    Ref<GameObject> root(&object);
    std::vector<Ref<GameObject>> tree;
    object.VisitTree([&](GameObject& go) {
        // The whole tree is marked before the first hook, so a child's OnDisable already sees
        // itself going, and a nested destroy of an object in the tree returns at once.
        go.destroying_ = true;
        tree.emplace_back(&go);
    });
    bool wasActive = object.activeInHierarchy();
    std::vector<Ref<Component>> components;
    for (auto& go : tree)
        for (auto& c : go->components_) components.emplace_back(c.get());
    if (wasActive)
        for (auto& ref : components)
            if (Component* c = ref.get(); c && c->enabledState_) DisableComponent(*c);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        // Set before the hook, so destroying the component again from its own OnDestroy does
        // nothing.
        c->destroyed_ = true;
        if (c->awakened_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (auto& ref : components)
        if (Component* c = ref.get()) routines_->StopAllFor(c);
    // A hook may have destroyed a parent, and this object along with it.
    if (!root) return;
    // Refs read as null from here on, before the memory goes.
    for (auto& ref : components)
        if (Component* c = ref.get()) c->life_->object = nullptr;
    for (auto& go : tree)
        if (GameObject* g = go.get()) g->life_->object = nullptr;

    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    };
    GameObject* parent = object.parent_;
    if (parent)
        take(parent->children_);
    else if (auto* scene = scenes_.Find(object.sceneHandle_))
        take(scene->roots);
    // The memory goes only now, when the object is out of its parent's or scene's list, so
    // destructors find that list in order.
    owned.reset();
    if (parent) parent->NotifyHierarchy(HierarchyChange::Children);
    NoticeDestroyed();
}

void Engine::RunDestroyPhase() {
    // Summed frame times can fall a hair short: ten steps of 0.1 add up to just under 1, and
    // without the margin a destroy due at 1 would wait one more frame.
    constexpr double kEpsilon = 1e-9;
    BeginDestroyBatch();
    // Destroys queued by the hooks of one round are taken in the next, so a chain ends within the
    // frame. After 16 rounds the rest waits for the next frame.
    for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_)
            (p.atTime <= time.time + kEpsilon ? due : later).push_back(std::move(p));
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            // Null when an earlier entry already took it, as when a parent and its child were both
            // queued.
            Object* target = p.life->object;
            if (!target) continue;
            if (p.isComponent)
                DestroyComponentNow(*static_cast<Component*>(target));
            else
                DestroyObjectNow(*static_cast<GameObject*>(target));
        }
    }
    EndDestroyBatch();
}

// ---- frame loop ----

template <class F>
void Engine::ForEachIn(Component::PhaseList list, F&& f) {
    // While this is above zero CompactActive does nothing, so indexes hold even when a hook starts
    // a walk of its own.
    ++iterating_;
    auto& slots = lists_[list].slots;
    // Fixed at the start: a component enabled during the walk is appended past this count and
    // waits for the next walk.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A hook may enable components, which can move the slots: read them afresh each time.
        const Slot slot = slots[i];
        // Past this test the slot carries no flag, so its value is the plain address of the
        // component.
        if (!(slot & kSkip)) f(*reinterpret_cast<Component*>(slot));
    }
    --iterating_;
}

void Engine::MarkStarted(Component& c) {
    // Begins after kAllEnabled, whose slots do not carry the waiting flag. Lists the component is
    // not in have index -1 and are passed over.
    for (int list = Component::kFixedUpdate; list < Component::kPhaseListCount; ++list) {
        auto& slots = lists_[list].slots;
        const int at = c.listIndex_[list];
        if (at >= 0 && at < static_cast<int>(slots.size()) && ComponentIn(slots[at]) == &c)
            slots[at] = SlotOf(&c);
    }
}

void Engine::CompactActive() {
    if (iterating_) return;
    for (int list = 0; list < Component::kPhaseListCount; ++list) {
        auto& [slots, holes] = lists_[list];
        if (holes == 0) continue;
        // Keeps the order in which components were enabled. From A, hole, B the list becomes A, B,
        // and B's index goes from 2 to 1.
        std::erase(slots, kHole);
        for (std::size_t i = 0; i < slots.size(); ++i)
            ComponentIn(slots[i])->listIndex_[list] = static_cast<int>(i);
        holes = 0;
    }
}

void Engine::RunPhase(FramePhase phase) {
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnPhase(phase);
}

void Engine::Step(double unscaledSeconds) {
    if (shutDown_) return;
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    time.frameCount++;
    time.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    time.unscaledTime += unscaledSeconds;
    time.realtime += unscaledSeconds;
    // The cap is applied before the scale. With a maximum of 0.3 and a timeScale of 0.5, a stall
    // of 2 seconds moves game time by 0.15, while unscaledTime takes the full 2.
    double scaled = std::min(unscaledSeconds, static_cast<double>(time.maximumDeltaTime)) * time.timeScale;
    time.deltaTime = static_cast<float>(scaled);
    time.time += scaled;

    // Ahead of the hooks, so components of a scene loaded here can have their Start and first
    // Update in this same frame.
    RunSceneChanges(false);
    RunPhase(FramePhase::SceneChanges);
    RunPhase(FramePhase::Input);

    time.fixedAccumulator += scaled;
    constexpr int kMaxFixedSteps = 50;
    // Whole steps are taken and the rest is carried over: 0.05 seconds at a step of 0.02 give two
    // steps and leave 0.01. The small margin keeps rounding from delaying a step that is due.
    for (int n = 0;
         n < kMaxFixedSteps && time.fixedDeltaTime > 0 && time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime;
         ++n) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        // This comes before the Start pass, but components not yet started are skipped here by the
        // flag in their slots.
        ForEachIn(Component::kFixedUpdate,
                  [](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        RunPhase(FramePhase::FixedStep);
        time.inFixedStep = false;
    }
    // After 50 steps a backlog of more than one step is dropped, so a slow frame does not load the
    // next ones.
    if (time.fixedAccumulator > time.fixedDeltaTime) time.fixedAccumulator = 0;

    if (startScan_) {
        // Cleared before the walk: a component enabled by another's Start sets it again and gets
        // its own Start in the next frame.
        startScan_ = false;
        ForEachIn(Component::kAllEnabled, [this](Component& c) {
            if (c.started_) return;
            c.started_ = true;
            // From here on the per-frame hooks call it, even if Start itself throws.
            MarkStarted(c);
            Guarded(c, "Start", [&] { c.Start(); });
        });
        RunPhase(FramePhase::Start);
    }

    ForEachIn(Component::kUpdate, [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    RunPhase(FramePhase::Update);

    // Answers first: the main-thread queue runs and the routines waiting on the tasks it finished
    // go on, round after round, so a chain of calls takes one frame rather than one a call. Then
    // the waits on frames, time and predicates, once a frame: they see what this frame's answers
    // changed. Answers to what those ask follow in the same way.
    RunAnswers();
    routines_->ResumePhase();
    RunAnswers();
    RunPhase(FramePhase::Routines);

    RunPhase(FramePhase::Tweens);

    ForEachIn(Component::kLateUpdate,
              [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    RunPhase(FramePhase::LateUpdate);

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);

    routines_->EndOfFramePhase();
    RunPhase(FramePhase::EndOfFrame);

    // Destroys queued by this frame's hooks run here, after rendering, so the later phases still
    // find those objects.
    RunDestroyPhase();
    RunPhase(FramePhase::Destroy);
    // A held load let go during this frame activates now, between this frame and the next, so
    // what the new scene starts (its delays, its first waits) counts from here.
    RunSceneChanges(true);
    CompactActive();
}

void Engine::RunAnswers() {
    constexpr int kMaxAnswerRounds = 16;
    for (int round = 0; round < kMaxAnswerRounds; ++round) {
        // Ends at the first round that finds the queue empty. Whatever is left after 16 rounds
        // waits for the next call, so an endless chain cannot hold the frame.
        if (MainThread::RunPending() == 0) break;
        routines_->ResumeAnswered();
    }
}

template <class F>
void Engine::SendToActive(F&& f) {
    // Copied first, since a hook may change the list. Components still waiting for Start are among
    // the targets, so these hooks can come before it.
    std::vector<Ref<Component>> targets;
    for (const Slot slot : lists_[Component::kAllEnabled].slots)
        if (slot != kHole) targets.emplace_back(ComponentIn(slot));
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->enabledState_) f(*c);
    // These calls can come between frames, so the holes their hooks leave are removed here; inside
    // a walk this does nothing.
    CompactActive();
}

void Engine::SendFocus(bool focus) {
    hasFocus_ = focus;
    SendToActive(
        [focus](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focus); }); });
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnApplicationFocus(focus);
}

void Engine::SendPause(bool paused) {
    SendToActive(
        [paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    for (std::size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (shutDown_) return;
    // Set before the hooks, which all run while the objects are still whole; destruction begins
    // only in Shutdown.
    quitRequested_ = true;
    SendToActive([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    Shutdown();
}

void Engine::Shutdown() {
    // Quit and the destructor both end here, and the second call finds nothing to do.
    if (shutDown_) return;
    // Let answers already posted to the main thread finish the routines and tasks waiting on them.
    MainThread::RunPending();
    // Modules hear of the end before the objects go, and they stay alive while the OnDisable and
    // OnDestroy hooks run.
    for (auto* module : moduleOrder_) module->OnShutdown();
    // Hooks may make new objects while the old ones go; a few rounds catch those too.
    for (int round = 0; round < 4; ++round) {
        // Gathered from all scene records, kept scenes included, and afresh each round.
        std::vector<Ref<GameObject>> roots;
        for (const auto& scene : scenes_.records())
            for (auto& r : scene->roots) roots.emplace_back(r.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) DestroyObjectNow(*r);
    }
    routines_->StopAll();
    MainThread::RunPending();
    // Set only once the objects are gone; from here on Step and Quit return at once.
    shutDown_ = true;
    pendingDestroys_.clear();
    scenes_.pending.clear();
    CompactActive();
}

}  // namespace engine
