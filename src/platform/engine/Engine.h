#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneList.h"

namespace engine {

class RoutineScheduler;

// Owns the world of one run: scenes and their objects, time, routines and modules. One exists at a
// time; the hosts make it, tests make one per test.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Runs one frame that lasted `unscaledSeconds` of real time.
    void Step(double unscaledSeconds);

    // Notices from the platform, passed to every active component.
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    // OnApplicationQuit to every active component, then every object is destroyed.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool hasFocus() const { return hasFocus_; }

    template <class T>
    T& Module() {
        auto it = modules_.find(std::type_index(typeid(T)));
        if (it != modules_.end()) return static_cast<T&>(*it->second);
        auto module = std::make_unique<T>();
        T& ref = *module;
        modules_.emplace(std::type_index(typeid(T)), std::move(module));
        moduleOrder_.push_back(&ref);
        return ref;
    }
    template <class T>
    T* FindModule() {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    RoutineScheduler& routines() { return *routines_; }

    // Components that get per-frame calls (for tests and benchmarks).
    int ActiveComponentCount() const;
    // Scene records kept: one per loaded scene (and the kept scene once used).
    std::size_t SceneRecordCount() const;

    // The clock of this run, as Time reads it.
    struct TimeState {
        double time = 0;               // seconds of scaled time since the first frame
        double unscaledTime = 0;       // seconds of frame time since the first frame, ignoring timeScale
        double realtime = 0;           // seconds of frame time since start-up, as realtimeSinceStartup reads
        float deltaTime = 0;           // seconds of this frame, scaled and capped by maximumDeltaTime
        float unscaledDeltaTime = 0;   // seconds of this frame as the clock gave them
        float timeScale = 1;           // default 1; 0 freezes scaled time (a paused game), 2 runs it double
        float fixedDeltaTime = 0.02f;  // seconds per fixed step before scaling; default 50 a second
        float maximumDeltaTime = 1.0f / 3.0f;  // seconds; a longer frame (a stall) counts as this long
        double fixedAccumulator = 0;  // scaled seconds owed to fixed steps, less than one step after a frame
        bool inFixedStep = false;     // true while FixedUpdate runs, so deltaTime reads the fixed step
        int frameCount = 0;           // frames begun since start-up
        int targetFrameRate = -1;     // frames per second the host aims for; default -1: the host's own
    };

private:
    // The engine's own files reach its insides; game code sees only the face above.
    friend class GameObject;
    friend class Component;
    friend class BuildScope;
    friend class Scene;
    friend class SceneManager;
    friend struct TimeAccess;
    friend void Destroy(GameObject*, double);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    friend void ForEachLoadedRoot(const std::function<void(GameObject&)>&);
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);

    TimeState time;
    SceneList scenes_;

    void UnloadSceneNow(int handle);
    void LoadSceneNow(int buildIndex, LoadSceneMode mode);

    // Lifecycle, called by GameObject and Component.
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void AwakeAndEnable(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void QueueDestroy(Object* object, bool isComponent, double seconds);

    int buildDepth = 0;
    std::vector<Ref<GameObject>> builtObjects;
    void FinishBuild();
    GameObject* CloneTree(const GameObject& from, GameObject* into, detail::CloneMap& map);

    void CreateModules();
    // Queued scene loads and unloads; at the end of a frame only the held loads let go meanwhile.
    void RunSceneChanges(bool releasedOnly);
    void RunDestroyPhase();
    // The main-thread queue and the routines waiting on the tasks it finishes, until quiet.
    void RunAnswers();
    // Destroying inside a batch tells the modules once, when the outermost batch ends.
    void BeginDestroyBatch() { ++destroyBatch_; }
    void EndDestroyBatch();
    void NoticeDestroyed();
    void RunPhase(FramePhase phase);
    // Calls f on every component of the list, in the order they were enabled; those enabled
    // meanwhile wait for the next pass.
    template <class F>
    void ForEachIn(Component::PhaseList list, F&& f);
    void MarkStarted(Component& c);
    void CompactActive();
    void Shutdown();
    template <class F>
    void SendToActive(F&& f);

    // The enabled components, and those of them with each per-frame hook, as slots: a component's
    // address, its low bit set while the component waits for its Start (per-frame lists only).
    // Disabling leaves a hole that CompactActive closes at the end of the frame, so a list can
    // change while walked. A walk skips holes and waiting components on one bit, without reading
    // the components.
    using Slot = std::uintptr_t;
    static constexpr Slot kSkip = 1;
    static constexpr Slot kWaitingForStart = kSkip;
    static constexpr Slot kHole = kSkip;
    static Slot SlotOf(Component* c) { return reinterpret_cast<Slot>(c); }
    static Component* ComponentIn(Slot slot) { return reinterpret_cast<Component*>(slot & ~kSkip); }
    struct ComponentList {
        std::vector<Slot> slots;
        int holes = 0;
    };
    std::array<ComponentList, Component::kPhaseListCount> lists_;
    int iterating_ = 0;
    bool startScan_ = false;
    struct PendingDestroy {
        std::shared_ptr<detail::Life> life;
        bool isComponent;
        double atTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    int destroyBatch_ = 0;
    bool destroyedInBatch_ = false;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleOrder_;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool shutDown_ = false;
};

}  // namespace engine
