/*
 * Turns each pointer event of the frame into calls on UI handlers. Process refreshes the pointer's
 * stored data and raycast, then passes both to the hover, press, move and release steps. That data
 * carries the press and drag targets from one event to the next, so a release can be matched with
 * its press. Handlers may destroy objects, so targets are held as Refs and tested again between
 * calls.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/system/Log.h"

namespace engine {

EventSystem& EventSystem::Get() {
    return Engine::Current().Module<EventSystem>();
}
namespace {
constexpr double kDoubleClickSeconds = 0.3;
}

EventSystem::EventSystem() = default;

// Rethrows the exception in flight to learn its type, so it must be called from inside a catch
// block; with none active, the bare throw ends the program.
void EventSystem::ReportThrow(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A UI handler (") + what + ") threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("A UI handler (") + what + ") threw");
    }
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    auto& input = Engine::Current().Module<InputModule>();
    for (const PointerEvent& e : input.frameEvents()) Process(e);
}

// Adds an entry the first time an id is seen. The reference points into pointers_, so adding
// another pointer can invalidate it.
PointerEventData& EventSystem::Data(int pointerId) {
    for (auto& d : pointers_)
        if (d.pointerId == pointerId) return d;
    auto& d = pointers_.emplace_back();
    d.pointerId = pointerId;
    return d;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (auto& d : pointers_)
        if (d.pointerId == pointerId) return &d;
    return nullptr;
}

void EventSystem::Process(const PointerEvent& e) {
    PointerEventData& d = Data(e.pointerId);
    // A new press may land far from the pointer's last position, so Down reports no movement. The
    // delta must be taken before the position is overwritten.
    d.delta = e.type == PointerEvent::Type::Down ? Vec2{} : e.position - d.position;
    d.position = e.position;
    d.used = false;
    CanvasModule::Get().Raycast(e.position, d.pointerCurrentRaycast);
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    switch (e.type) {
        case PointerEvent::Type::Down:
            // Hover goes first, so an object hears enter before down.
            UpdateHover(d, over);
            Press(d, over);
            break;
        case PointerEvent::Type::Move:
            UpdateHover(d, over);
            Move(d);
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel: {
            bool cancelled = e.type == PointerEvent::Type::Cancel;
            // Released before the hover update, so up and click arrive ahead of any exit.
            Release(d, over, cancelled);
            // A lifted finger hovers nothing; the mouse stays where it is.
            UpdateHover(d, cancelled || e.pointerId != 0 ? nullptr : over);
            break;
        }
    }
}

void EventSystem::Press(PointerEventData& d, GameObject* over) {
    if (d.pressed) Release(d, over, true);  // a second down without an up
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Pressing outside the selected object's handler clears the selection. Pressing inside leaves
    // it, and selecting something new is left to the handlers.
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs still becomes the press target, so it can be
    // clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    d.clickCount = press && press == d.pointerPress.get() && now - d.clickTime < kDoubleClickSeconds
                       ? d.clickCount + 1
                       : 1;
    d.clickTime = now;
    d.pointerPress = press;
    d.rawPointerPress = over;
    // Fixed at press time, so the drag keeps going to this object even when the pointer leaves it.
    d.pointerDrag = GetEventHandler<IDragHandler>(over);
}

void EventSystem::Move(PointerEventData& d) {
    if (!d.pressed || !d.pointerDrag) return;
    // Measured straight from the press position, not along the path: with a threshold of 10, an
    // offset of (6, 8) has length 10 and starts the drag.
    if (!d.dragging && (d.position - d.pressPosition).magnitude() >= dragThreshold_) {
        d.dragging = true;
        Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // When another object takes the drag, such as a list around a pressed button, the pressed
        // one gets its up now. Clearing the target keeps Release from sending it a second up or a
        // click.
        if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
            Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    // Tested again because the begin-drag handler may have destroyed the target. The event that
    // starts a drag also delivers its first OnDrag.
    if (d.dragging && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, GameObject* over, bool cancelled) {
    if (!d.pressed) return;
    d.pressed = false;
    Ref<GameObject> press = d.pointerPress;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release to resolve to the same object as the press; sliding off a button
    // before lifting gives none. The target is tested again because its up handler may have
    // destroyed it.
    if (!cancelled && press && d.eligibleForClick &&
        GetEventHandler<IPointerClickHandler>(over) == press.get())
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) {
        // Drop goes to whatever lies under the pointer and comes before the dragged object's end
        // drag. A cancelled drag still ends, but drops nothing.
        if (!cancelled) ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
        Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Reset only after the handlers have run, so they can still read the press and drag state.
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

void EventSystem::UpdateHover(PointerEventData& d, GameObject* over) {
    // With nothing under the pointer, leftover hovered entries still need the pass below, even if
    // pointerEnter is already null.
    if (over == d.pointerEnter.get() && (over || d.hovered.empty())) return;
    // Leave what is no longer the hit object or one of its parents, child first.
    for (std::size_t i = 0; i < d.hovered.size();) {
        GameObject* h = d.hovered[i];
        bool stays = h && over && (h == over || over->IsChildOf(h));
        if (stays) {
            ++i;
            continue;
        }
        // Erased before the exit call, so the handler sees the list without it. The index stays
        // put because the next entry moves into this slot.
        d.hovered.erase(d.hovered.begin() + static_cast<std::ptrdiff_t>(i));
        if (h) Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    }
    d.pointerEnter = over;
    // Climbs until it meets an object already hovered, whose parents were entered with it. Moving
    // between two buttons on one panel exits the first and enters the second, while the panel
    // hears nothing.
    for (GameObject* t = over; t; t = t->parent()) {
        bool known = std::any_of(d.hovered.begin(), d.hovered.end(),
                                 [&](const Ref<GameObject>& r) { return r.get() == t; });
        if (known) break;
        d.hovered.emplace_back(t);
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (go == selected_.get()) return;
    Ref<GameObject> previous = selected_;
    // Set before the callbacks, so both of them already see the new selection.
    selected_ = go;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> out;
    CanvasModule::Get().RaycastAll(screenPoint, out);
    return out;
}

GameObject* EventSystem::ObjectUnder(Vec2 screenPoint) {
    RaycastResult hit;
    return CanvasModule::Get().Raycast(screenPoint, hit) ? hit.gameObject.get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointer(pointerId);
    // Answers from the pointer's last event, not a fresh raycast; a pointer that has sent none
    // gives false.
    return d && d->pointerCurrentRaycast.isValid();
}

}  // namespace engine
