/*
 * Turns the raw input that hosts queue into one fixed snapshot per frame, and separately holds the
 * process-wide screen state. The Input phase drains every queue at once, so all readers in that
 * frame see the same answers until the next Input phase. The static Input functions keep nothing
 * themselves: they ask the current engine's module on each call. Screen state lives outside the
 * engine in a function-local static, so it carries over until a setter or Reset changes it.
 */
#include "platform/engine/Input.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

void InputModule::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    frameEvents_.clear();
    pressed_.clear();
    released_.clear();
    // The primary pointer stays, so a hovering mouse keeps its position between frames.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held && p.id != 0; });
    // Must run before the queue is applied: the flags and delta describe one frame only, while
    // held and position carry over.
    for (auto& p : pointers_) {
        p.pressedThisFrame = p.releasedThisFrame = false;
        p.delta = {};
    }
    for (const auto& e : queuedPointers_) {
        frameEvents_.push_back(e);
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](auto& p) { return p.id == e.pointerId; });
        if (it == pointers_.end()) {
            // A pointer seen for the first time starts at the event's own position, so its first
            // delta is zero rather than a jump from the origin.
            pointers_.push_back(Pointer{e.pointerId, e.position, {}, false, false, false});
            it = pointers_.end() - 1;
        }
        // Deltas add up over the frame: events at x = 10, 14 and 20 for a pointer last at 10 give
        // a delta of 10.
        it->delta += e.position - it->position;
        it->position = e.position;
        // A tap that goes down and up within one frame ends with held false but both frame flags
        // set, so neither edge is lost.
        if (e.type == PointerEvent::Type::Down) {
            it->held = true;
            it->pressedThisFrame = true;
        } else if (e.type == PointerEvent::Type::Up || e.type == PointerEvent::Type::Cancel) {
            it->held = false;
            it->releasedThisFrame = true;
        }
    }
    queuedPointers_.clear();
    for (const auto& k : queuedKeys_) {
        // Only real changes count: a repeated down for a held key, or an up for a key not held, is
        // dropped. A key tapped within one frame lands in both pressed_ and released_.
        bool isHeld = std::find(held_.begin(), held_.end(), k.key) != held_.end();
        if (k.down && !isHeld) {
            held_.push_back(k.key);
            pressed_.push_back(k.key);
        } else if (!k.down && isHeld) {
            std::erase(held_, k.key);
            released_.push_back(k.key);
        }
    }
    queuedKeys_.clear();
    pinch_ = queuedPinch_;
    queuedPinch_ = 0;
    // The swap hands over the typed text without copying; what comes back is last frame's text,
    // hence the clear.
    frameText_.swap(queuedText_);
    queuedText_.clear();
}

// The result points into pointers_, so don't keep it past the next Input phase, which may erase or
// add entries.
const InputModule::Pointer* InputModule::Find(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool InputModule::KeyHeld(KeyCode k) const {
    return std::find(held_.begin(), held_.end(), k) != held_.end();
}
bool InputModule::KeyPressed(KeyCode k) const {
    return std::find(pressed_.begin(), pressed_.end(), k) != pressed_.end();
}
bool InputModule::KeyReleased(KeyCode k) const {
    return std::find(released_.begin(), released_.end(), k) != released_.end();
}

namespace {
InputModule& Module() {
    return Engine::Current().Module<InputModule>();
}
const InputModule::Pointer* Primary() {
    return Module().Find(0);
}
}  // namespace

bool Input::GetPointerDown() {
    return Primary() && Primary()->pressedThisFrame;
}
bool Input::GetPointer() {
    // The release frame still counts as down, so a tap shorter than a frame is seen here too.
    return Primary() && (Primary()->held || Primary()->releasedThisFrame);
}
bool Input::GetPointerUp() {
    return Primary() && Primary()->releasedThisFrame;
}
Vec2 Input::pointerPosition() {
    return Primary() ? Primary()->position : Vec2{};
}
int Input::touchCount() {
    // Counts every tracked pointer, including ones released this frame and a primary pointer that
    // is merely hovering.
    return static_cast<int>(Module().pointers().size());
}
InputModule::Pointer Input::GetTouch(int index) {
    auto& p = Module().pointers();
    return index >= 0 && index < static_cast<int>(p.size()) ? p[index] : InputModule::Pointer{};
}
bool Input::GetKeyDown(KeyCode key) {
    return Module().KeyPressed(key);
}
bool Input::GetKey(KeyCode key) {
    return Module().KeyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Module().KeyReleased(key);
}
float Input::pinchDelta() {
    return Module().pinchDelta();
}

namespace {
// These defaults are repeated in Reset; change both together.
struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 96;
    Rect safeArea{0, 0, 1280, 720};
    bool safeAreaSet = false;
    std::vector<Rect> cutouts;
    DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
    bool keepAwake = false;
    Event<> sizeChanged;
};
ScreenState& TheScreen() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return TheScreen().width;
}
int Screen::height() {
    return TheScreen().height;
}
Rect Screen::safeArea() {
    return TheScreen().safeArea;
}
float Screen::dpi() {
    return TheScreen().dpi;
}
const std::vector<Rect>& Screen::cutouts() {
    return TheScreen().cutouts;
}
DeviceOrientation Screen::orientation() {
    return TheScreen().orientation;
}
void Screen::Set(int width, int height, float dpi) {
    auto& s = TheScreen();
    bool changed = s.width != width || s.height != height;
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    // Follows the new size only until SetSafeArea has been called; after that the host's area
    // stays as given.
    if (!s.safeAreaSet) s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // Raised last, so listeners read the new values. A change of dpi alone raises nothing.
    if (changed) s.sizeChanged.Raise();
}
void Screen::SetSafeArea(Rect area) {
    TheScreen().safeArea = area;
    TheScreen().safeAreaSet = true;
}
void Screen::SetCutouts(std::vector<Rect> cutouts) {
    TheScreen().cutouts = std::move(cutouts);
}
void Screen::SetOrientation(DeviceOrientation orientation) {
    TheScreen().orientation = orientation;
}
Event<>& Screen::sizeChanged() {
    return TheScreen().sizeChanged;
}
bool Screen::keepAwake() {
    return TheScreen().keepAwake;
}
void Screen::SetKeepAwake(bool keepAwake) {
    TheScreen().keepAwake = keepAwake;
}
// Listeners of sizeChanged stay subscribed and are not told of the reset.
void Screen::Reset() {
    auto& s = TheScreen();
    s.width = 1280;
    s.height = 720;
    s.dpi = 96;
    s.safeArea = Rect(0, 0, 1280, 720);
    s.safeAreaSet = false;
    s.cutouts.clear();
    s.orientation = DeviceOrientation::LandscapeLeft;
    s.keepAwake = false;
}

}  // namespace engine
