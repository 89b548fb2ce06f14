#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RaycastResult.h"

namespace engine {

// Turns the frame's pointer events into UI events: enter and exit, down, up, click, and begin
// drag, drag and end drag once a pressed pointer has moved past the drag threshold. It runs in the
// input phase, right after the input module, so Update already sees what the UI did this frame.
// A drag that starts on something other than the pressed handler cancels the press: no click.
class EventSystem final : public EngineModule {
public:
    EventSystem();
    static EventSystem& Get();

    void OnPhase(FramePhase phase) override;

    // Distance in screen pixels a pressed pointer moves before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    GameObject* currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* go);

    // What is under a screen point: every raycast target, topmost first, and the topmost object.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    static GameObject* ObjectUnder(Vec2 screenPoint);
    // True when the pointer is over a UI raycast target (game code then leaves the tap to the UI).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    const PointerEventData* pointer(int pointerId) const;

    // The nearest object from `go` up its parents with an enabled component implementing I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls `f(handler, data)` on every enabled I on `go`; true when there was one.
    template <class I, class F>
    static bool Execute(GameObject* go, F&& f);
    // Execute on the nearest handler; returns the object that handled it.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f);

private:
    PointerEventData& Data(int pointerId);
    void Process(const PointerEvent& e);
    void Press(PointerEventData& d, GameObject* over);
    void Release(PointerEventData& d, GameObject* over, bool cancelled);
    void Move(PointerEventData& d);
    void UpdateHover(PointerEventData& d, GameObject* over);
    static void ReportThrow(const char* what);

    std::vector<PointerEventData> pointers_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10;
};

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (; go; go = go->parent()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return go;
    }
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* go, F&& f) {
    if (!go) return false;
    Ref<GameObject> alive(go);
    bool handled = false;
    // Index loop: a handler may add or remove components, or destroy the object.
    for (std::size_t i = 0; alive && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c)) {
            handled = true;
            try {
                f(*handler);
            } catch (...) {
                ReportThrow(typeid(I).name());
            }
        }
    }
    return handled;
}

template <class I, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* handler = GetEventHandler<I>(go);
    if (handler) Execute<I>(handler, f);
    return handler;
}

}  // namespace engine
