#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

// Key codes; printable keys are their ASCII codes (as SDL gives them).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 'a',
    B = 'b',
    C = 'c',
    D = 'd',
    E = 'e',
    F = 'f',
    G = 'g',
    H = 'h',
    I = 'i',
    J = 'j',
    K = 'k',
    L = 'l',
    M = 'm',
    N = 'n',
    O = 'o',
    P = 'p',
    Q = 'q',
    R = 'r',
    S = 's',
    T = 't',
    U = 'u',
    V = 'v',
    W = 'w',
    X = 'x',
    Y = 'y',
    Z = 'z',
    Left = 1000,
    Right,
    Up,
    Down,
};

// One thing a pointer did, in screen pixels (origin bottom-left, y up, as the canvas expects).
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Move;
    int pointerId = 0;  // 0 is the primary pointer (the mouse, or the first finger)
    Vec2 position;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

// Pointer, key, pinch and typed-text state for the current frame. The hosts queue raw events; the
// input phase applies them at the start of each frame.
class InputModule final : public EngineModule {
public:
    void QueuePointer(PointerEvent e) { queuedPointers_.push_back(e); }
    void QueueKey(KeyEvent e) { queuedKeys_.push_back(e); }
    // Pinch as a scale change this frame (the window host maps the mouse wheel to it).
    void QueuePinch(float delta) { queuedPinch_ += delta; }
    // Text the player typed (UTF-8), as the platform composed it from keys and input methods.
    void QueueText(std::string_view utf8) { queuedText_ += utf8; }

    void OnPhase(FramePhase phase) override;

    struct Pointer {
        int id = 0;
        Vec2 position;
        Vec2 delta;
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* Find(int id) const;
    // Every pointer event of this frame, in order (the UI event system reads these).
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
    bool KeyHeld(KeyCode k) const;
    bool KeyPressed(KeyCode k) const;
    bool KeyReleased(KeyCode k) const;
    float pinchDelta() const { return pinch_; }
    // Everything typed this frame, in order; empty when nothing was.
    const std::string& frameText() const { return frameText_; }

private:
    std::vector<PointerEvent> queuedPointers_;
    std::vector<KeyEvent> queuedKeys_;
    float queuedPinch_ = 0;
    std::string queuedText_;

    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<KeyCode> held_, pressed_, released_;
    float pinch_ = 0;
    std::string frameText_;
};

// What game code reads of the input.
class Input {
public:
    static bool GetPointerDown();  // primary pointer pressed this frame
    static bool GetPointer();      // primary pointer held
    static bool GetPointerUp();    // primary pointer released this frame
    static Vec2 pointerPosition();
    static int touchCount();
    static InputModule::Pointer GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float pinchDelta();
};

// Which way up the device is held, as its sensors report it.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

// The screen in pixels, with the safe area, the display cut-outs and the device orientation; the
// hosts set them. Until a host sets a safe area of its own it is the whole screen.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    // The parts of the screen a camera hole or notch covers, in pixels; empty on most screens.
    static const std::vector<Rect>& cutouts();
    static DeviceOrientation orientation();
    static void Set(int width, int height, float dpi = 96);
    static void SetSafeArea(Rect area);
    static void SetCutouts(std::vector<Rect> cutouts);
    static void SetOrientation(DeviceOrientation orientation);
    // Raised by Set when the size changes; the safe area has followed by then.
    static Event<>& sizeChanged();
    // Whether the screen stays on while nobody touches it (during an ad, say); off, it dims and
    // sleeps as the system's setting says. The window host maps it to the screen saver.
    static bool keepAwake();
    static void SetKeepAwake(bool keepAwake);
    // Back to a 1280 x 720 landscape screen without cut-outs, the safe area following the size.
    static void Reset();
};

}  // namespace engine
