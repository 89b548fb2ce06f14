/*
 * Stores the registered scenes and the records of loaded ones, and picks the record new objects go
 * into. Build indexes are positions in registered_, while handles come from a counter that only
 * goes up, so an old handle does not come to mean a newer scene. One record exists from
 * construction on and starts as the active one.
 */
#include "platform/engine/SceneList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

SceneList::SceneList() {
    // The scene objects go into before any scene is loaded.
    activeHandle = NewRecord().handle;
}

// Defined here, where GameObject is a complete type, as the unique_ptrs in the roots need.
SceneList::~SceneList() = default;

int SceneList::Register(const std::string& name, SceneBuilder builder) {
    for (std::size_t i = 0; i < registered_.size(); ++i)
        if (registered_[i].name == name) {
            // Replacing in place keeps the build index that callers may already hold.
            registered_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    registered_.push_back({name, std::move(builder)});
    return static_cast<int>(registered_.size()) - 1;
}

int SceneList::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < registered_.size(); ++i)
        if (registered_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into a vector, so it holds only until Register adds another scene.
const SceneList::Registered* SceneList::RegisteredAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= registeredCount()) return nullptr;
    return &registered_[buildIndex];
}

SceneData* SceneList::Find(int handle) {
    if (handle == 0) return nullptr;
    for (auto& s : records_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

// Records sit behind unique_ptr, so the returned reference survives growth of the list.
SceneData& SceneList::NewRecord() {
    auto record = std::make_unique<SceneData>();
    record->handle = nextHandle_++;
    record->isLoaded = true;
    records_.push_back(std::move(record));
    return *records_.back();
}

SceneData& SceneList::ForNewObjects() {
    if (auto* building = Find(buildingHandle); building && building->isLoaded) return *building;
    if (auto* active = Find(activeHandle); active && active->isLoaded) return *active;
    SceneData& fresh = NewRecord();
    // The fresh record becomes active so that later objects join it; no activeSceneChanged is
    // raised.
    activeHandle = fresh.handle;
    return fresh;
}

// The record counts as loaded, so code listing loaded scenes has to test kept as well.
SceneData& SceneList::Kept() {
    for (auto& s : records_)
        if (s->kept) return *s;
    SceneData& kept = NewRecord();
    kept.name = "DontDestroyOnLoad";
    kept.kept = true;
    return kept;
}

SceneData& SceneList::Add(int buildIndex) {
    SceneData& data = NewRecord();
    if (const Registered* r = RegisteredAt(buildIndex)) data.name = r->name;
    data.buildIndex = buildIndex;
    return data;
}

// Destroys the objects still in the roots. activeHandle is left alone; if it named this record,
// Find gives null and ForNewObjects makes a new one.
void SceneList::Erase(int handle) {
    std::erase_if(records_, [handle](const auto& s) { return s->handle == handle; });
}

std::vector<int> SceneList::LoadedHandles() const {
    std::vector<int> loaded;
    for (auto& s : records_)
        if (s->isLoaded && !s->kept) loaded.push_back(s->handle);
    return loaded;
}

}  // namespace engine
