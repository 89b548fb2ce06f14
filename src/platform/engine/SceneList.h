#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace engine {

class GameObject;

// One loaded scene's record: its roots own its objects.
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    bool kept = false;  // holds the objects kept across loads
    std::vector<std::unique_ptr<GameObject>> roots;
};

// The engine's scene bookkeeping: the registered scenes, the records of the loaded ones, which
// one is active, and the loads and unloads waiting for the next frame. It knows nothing of
// objects' lifecycles; the engine builds and tears down scenes and keeps this list up to date.
// A record lives from its load to its unload, so the list is as long as the scenes loaded.
class SceneList {
public:
    SceneList();
    ~SceneList();

    struct Registered {
        std::string name;
        SceneBuilder builder;
    };
    // Registers (or replaces the builder of) a scene; returns its build index.
    int Register(const std::string& name, SceneBuilder builder);
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown
    int registeredCount() const { return static_cast<int>(registered_.size()); }
    const Registered* RegisteredAt(int buildIndex) const;

    SceneData* Find(int handle);
    // The scene a new object goes into: the one being built, else the active one, else a fresh one.
    SceneData& ForNewObjects();
    // The scene of objects kept across loads, made when first asked for.
    SceneData& Kept();
    // A new loaded record for a registered scene.
    SceneData& Add(int buildIndex);
    // Forgets an unloaded scene's record.
    void Erase(int handle);
    // Frees every record and what is left in it (the engine's last act).
    void DropAll() { records_.clear(); }
    // Every record, in load order (the kept scene among them).
    const std::vector<std::unique_ptr<SceneData>>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }

    // Loaded scenes that are not the kept one, in load order.
    std::vector<int> LoadedHandles() const;

    int activeHandle = 0;
    int buildingHandle = 0;

    struct PendingOp {
        std::shared_ptr<AsyncOperation> op;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int unloadHandle = 0;  // non-zero: an unload
        bool loaded = false;   // the loading part is done (progress 0.9)
    };
    std::vector<PendingOp> pending;

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

private:
    SceneData& NewRecord();

    std::vector<Registered> registered_;
    std::vector<std::unique_ptr<SceneData>> records_;
    int nextHandle_ = 1;
};

}  // namespace engine
