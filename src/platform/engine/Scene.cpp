/*
 * Answers scene queries and queues scene changes on top of the engine's SceneList. A Scene is only
 * a number that is looked up again on each query, so a stale one reads as invalid instead of
 * dangling. Loads and unloads are checked here and then put in the pending list with a shared
 * AsyncOperation; no scene is built or torn down in these calls. Changing the active scene, by
 * contrast, takes effect at once.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/system/Log.h"

namespace engine {

SceneList& SceneManager::Scenes() {
    return Engine::Current().scenes_;
}

// Checks for the engine first, so a Scene that outlives it reads as invalid, with an empty name
// and build index -1.
SceneData* Scene::Data(int handle) {
    return Engine::Exists() ? Engine::Current().scenes_.Find(handle) : nullptr;
}

bool Scene::IsValid() const {
    return Data(handle_) != nullptr;
}
bool Scene::isLoaded() const {
    auto* d = Data(handle_);
    return d && d->isLoaded;
}
std::string Scene::name() const {
    auto* d = Data(handle_);
    return d ? d->name : std::string();
}
int Scene::buildIndex() const {
    auto* d = Data(handle_);
    return d ? d->buildIndex : -1;
}
// The pointers are borrowed from the scene's roots, which own the objects. The list is empty for a
// scene that is unknown or not loaded.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = Data(handle_); d && d->isLoaded)
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}

int SceneManager::Register(const std::string& name, SceneBuilder builder) {
    return Scenes().Register(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    return Scenes().BuildIndexOf(name);
}

int SceneManager::sceneCountInBuildSettings() {
    return Scenes().registeredCount();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto& scenes = Scenes();
    if (!scenes.RegisteredAt(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The 0 marks this as a load: index 2 in Additive mode queues {op, 2, Additive, 0, false}. The
    // list shares op, so LoadScene can drop the returned pointer without cancelling anything.
    scenes.pending.push_back({op, buildIndex, mode, 0, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named \"" + name + "\"");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    (void)LoadSceneAsync(name, mode);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    (void)LoadSceneAsync(buildIndex, mode);
}

// The scene that keeps objects across loads is refused like one that is not loaded.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto* d = Scenes().Find(scene.handle());
    if (!d || !d->isLoaded || d->kept) {
        Log::Error("UnloadScene: the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The handle picks out this one record, which matters when the same build index is loaded more
    // than once.
    Scenes().pending.push_back({op, d->buildIndex, LoadSceneMode::Single, d->handle, false});
    return op;
}

// An unknown name becomes handle 0, which ends in the error line and null above.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::GetActiveScene() {
    return Scene(Scenes().activeHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& scenes = Scenes();
    auto* d = scenes.Find(scene.handle());
    if (!d || !d->isLoaded || d->kept) return false;
    // Already active counts as success, but raises no event.
    if (scenes.activeHandle == d->handle) return true;
    Scene previous(scenes.activeHandle);
    // Set before the event, so listeners that ask for the active scene get the new one.
    scenes.activeHandle = d->handle;
    scenes.activeSceneChanged.Raise(previous, scene);
    return true;
}

// When several loaded scenes share the name, the earliest record wins.
Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Scenes().records())
        if (s->isLoaded && !s->kept && s->name == name) return Scene(s->handle);
    return Scene();
}

// The index skips the kept scene: with records 1, 2 (kept) and 3, index 1 gives handle 3. Out of
// range gives an invalid Scene.
Scene SceneManager::GetSceneAt(int index) {
    const auto loaded = Scenes().LoadedHandles();
    return index >= 0 && index < static_cast<int>(loaded.size()) ? Scene(loaded[index]) : Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(Scenes().LoadedHandles().size());
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Scenes().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return Scenes().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return Scenes().activeSceneChanged;
}

}  // namespace engine
