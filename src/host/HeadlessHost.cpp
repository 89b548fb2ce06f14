/*
 * Runs the engine without a window: input calls queue events in the input module, and stepping a
 * frame lets the game take them. Tap and Drag combine the two, so they leave the game some frames
 * further on. Pictures are drawn on request into an off-screen target that is kept between calls,
 * and the screen-capture service gets its photos the same way.
 */
#include "host/HeadlessHost.h"

#include <cmath>

#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Assets.h"

namespace host {

using engine::PointerEvent;

HeadlessHost::HeadlessHost(int width, int height) : engine_(std::make_unique<engine::Engine>()) {
    // A landscape screen without cut-outs whose safe area is all of it; tests change them.
    engine::Screen::Reset();
    engine::Screen::Set(width, height);
    engine::Assets::SetDefaultFolder(TAMBREL_ASSETS_DIR);
    // A photo of the game is the frame as it stands, drawn off screen.
    engine::services::ServiceDoors::screenCapture().SetSource(
        [this]() -> std::optional<engine::services::ScreenPicture> {
            engine::Bitmap frame = RenderFrame();
            // RenderFrame gives an empty bitmap when the off-screen target is not valid; that is
            // passed on as no picture.
            if (frame.empty()) return std::nullopt;
            engine::services::ScreenPicture picture{frame.width(), frame.height(), {}};
            picture.rgba.assign(frame.data(), frame.data() + frame.pitch() * frame.height());
            return picture;
        });
}

// The capture source holds a pointer to this host, so it is taken away first. The explicit resets
// end the engine before the off-screen target; member order alone would destroy them the other way
// round.
HeadlessHost::~HeadlessHost() {
    engine::services::ServiceDoors::screenCapture().SetSource(nullptr);
    engine_.reset();
    offscreen_.reset();
}

void HeadlessHost::Step(double seconds) {
    engine_->Step(seconds);
}

void HeadlessHost::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

void HeadlessHost::StepSeconds(double seconds, double frame) {
    // The small allowance keeps a rounding error from adding a frame: a quotient of 60.0000000001
    // gives 60 frames, not 61. A true remainder still rounds up, so 3.06 gives 4. `frame` must be
    // above zero.
    int frames = static_cast<int>(std::ceil(seconds / frame - 1e-9));
    StepFrames(frames, frame);
}

void HeadlessHost::PointerDown(engine::Vec2 at, int id) {
    engine_->Module<engine::InputModule>().QueuePointer({PointerEvent::Type::Down, id, at});
}
void HeadlessHost::PointerMove(engine::Vec2 to, int id) {
    engine_->Module<engine::InputModule>().QueuePointer({PointerEvent::Type::Move, id, to});
}
void HeadlessHost::PointerUp(engine::Vec2 at, int id) {
    engine_->Module<engine::InputModule>().QueuePointer({PointerEvent::Type::Up, id, at});
}

void HeadlessHost::Tap(engine::Vec2 at) {
    PointerDown(at);
    // The press gets a frame of its own, so the game sees the pointer held before it is lifted.
    Step();
    PointerUp(at);
    Step();
}

void HeadlessHost::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 skips the start point, where the press already is: with 10 steps the
        // first move lies a tenth of the way along and the last on `to`.
        PointerMove(engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    PointerUp(to);
    Step();
}

void HeadlessHost::Key(engine::KeyCode key, bool down) {
    engine_->Module<engine::InputModule>().QueueKey({key, down});
}

void HeadlessHost::TypeText(std::string_view utf8) {
    engine_->Module<engine::InputModule>().QueueText(utf8);
}

void HeadlessHost::Pinch(float delta) {
    engine_->Module<engine::InputModule>().QueuePinch(delta);
}

void HeadlessHost::Focus(bool hasFocus) {
    engine_->SendFocus(hasFocus);
}

void HeadlessHost::GoToBackground() {
    engine_->SendFocus(false);
    engine_->SendPause(true);
}

void HeadlessHost::ReturnFromBackground() {
    engine_->SendPause(false);
    engine_->SendFocus(true);
}

void HeadlessHost::Quit() {
    engine_->Quit();
}

engine::Bitmap HeadlessHost::RenderFrame() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    // The target is remade only when the screen size has changed.
    if (!offscreen_ || offscreen_->width() != w || offscreen_->height() != h)
        offscreen_ = std::make_unique<engine::OffscreenTarget>(w, h);
    if (!offscreen_->valid()) return {};
    engine_->Module<engine::RenderModule>().Draw(offscreen_->target());
    return offscreen_->Read();
}

}  // namespace host
