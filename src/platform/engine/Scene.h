#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class GameObject;
struct SceneData;
class SceneList;

enum class LoadSceneMode { Single, Additive };

// A value handle to a loaded (or once-loaded) scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    int buildIndex() const;
    int handle() const { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;

private:
    static SceneData* Data(int handle);
    int handle_ = 0;
};

// Progress of a scene load or unload. While activation is held a load stops at 0.9 and the
// scene's objects do not exist yet.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;
};

using SceneBuilder = std::function<void(Scene scene)>;

class SceneManager {
public:
    // Registers a scene by name; its build index is the registration order. The builder creates
    // the scene's objects (they wake up once the builder returns).
    static int Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static int sceneCountInBuildSettings();

    // Loads at the start of the next frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error line) when the scene is not registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneAt(int index);
    // Loaded scenes, not counting the one that keeps objects across loads.
    static int sceneCount();

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();

private:
    static SceneList& Scenes();
};

}  // namespace engine
