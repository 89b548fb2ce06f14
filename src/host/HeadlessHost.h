#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Bitmap.h"

namespace engine {
class OffscreenTarget;
}

namespace host {

// The engine on a manual clock: tests and scripted runs step frames of a chosen length and
// inject pointer input. Game code cannot tell it from the window host.
class HeadlessHost {
public:
    explicit HeadlessHost(int width = 1280, int height = 720);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    engine::Engine& engine() { return *engine_; }

    static constexpr double kFrame = 1.0 / 60.0;
    void Step(double seconds = kFrame);
    void StepFrames(int frames, double seconds = kFrame);
    // Steps whole frames until at least `seconds` have passed.
    void StepSeconds(double seconds, double frame = kFrame);

    // Pointer input in screen pixels (origin bottom-left). Each call is applied in the next frame.
    void PointerDown(engine::Vec2 at, int pointerId = 0);
    void PointerMove(engine::Vec2 to, int pointerId = 0);
    void PointerUp(engine::Vec2 at, int pointerId = 0);
    // Down, one frame, up, one frame.
    void Tap(engine::Vec2 at);
    // Down at `from`, `steps` frames of moves to `to`, up, one frame.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void Key(engine::KeyCode key, bool down);
    // Text typed on the keyboard (UTF-8), as the window host passes on what the platform composed.
    void TypeText(std::string_view utf8);
    void Pinch(float delta);

    void Focus(bool hasFocus);
    // Leaves and comes back as a phone does: focus lost then paused; unpaused then focus.
    void GoToBackground();
    void ReturnFromBackground();
    // The quit notices, then every object goes.
    void Quit();

    // Draws the world as it stands after the last step into a picture of the screen's size, off
    // screen (no window, no display). Nothing is drawn in frames unless this is called.
    engine::Bitmap RenderFrame();

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::OffscreenTarget> offscreen_;
};

}  // namespace host
