#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/system/Log.h"

namespace engine {

namespace {
SceneData* Data(int handle) {
    return Engine::Exists() ? Engine::Current().FindScene(handle) : nullptr;
}
}  // namespace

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
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* d = Data(handle_); d && d->isLoaded)
        for (auto& r : d->roots) out.push_back(r.get());
    return out;
}

int SceneManager::Register(const std::string& name, SceneBuilder builder) {
    auto& engine = Engine::Current();
    for (std::size_t i = 0; i < engine.registeredScenes.size(); ++i)
        if (engine.registeredScenes[i].name == name) {
            engine.registeredScenes[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    engine.registeredScenes.push_back({name, std::move(builder)});
    return static_cast<int>(engine.registeredScenes.size()) - 1;
}

bool SceneManager::IsRegistered(const std::string& name) {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& scenes = Engine::Current().registeredScenes;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().registeredScenes.size());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto& engine = Engine::Current();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(engine.registeredScenes.size())) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    engine.pendingSceneOps.push_back({op, buildIndex, mode, 0, false});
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

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto* d = Data(scene.handle());
    if (!d || !d->isLoaded || d->kept) {
        Log::Error("UnloadScene: the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().pendingSceneOps.push_back({op, d->buildIndex, LoadSceneMode::Single, d->handle, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::GetActiveScene() {
    return Scene(Engine::Current().activeSceneHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& engine = Engine::Current();
    auto* d = engine.FindScene(scene.handle());
    if (!d || !d->isLoaded || d->kept) return false;
    if (engine.activeSceneHandle == d->handle) return true;
    Scene previous(engine.activeSceneHandle);
    engine.activeSceneHandle = d->handle;
    engine.activeSceneChanged.Raise(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Current().scenes())
        if (s->isLoaded && !s->kept && s->name == name) return Scene(s->handle);
    return Scene();
}

Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (auto& s : Engine::Current().scenes())
        if (s->isLoaded && !s->kept && i++ == index) return Scene(s->handle);
    return Scene();
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Engine::Current().scenes()) n += (s->isLoaded && !s->kept) ? 1 : 0;
    return n;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Engine::Current().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return Engine::Current().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return Engine::Current().activeSceneChanged;
}

}  // namespace engine
