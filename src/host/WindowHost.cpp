#include "host/WindowHost.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>

#include "host/HouseAdCard.h"
#include "host/RunSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioModule.h"
#include "platform/engine/audio/MixerAudioDevice.h"
#include "platform/engine/audio/OpeningAudioDevice.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/services/LocalAds.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Assets.h"
#include "platform/system/Log.h"

namespace host {

using engine::Log;
using engine::PointerEvent;

bool WindowHost::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX = x && *x, hasWayland = wayland && *wayland;
    if (!hasX && !hasWayland) return false;
    // A driver the player chose is taken as it is; otherwise only a driver that shows a window
    // counts. SDL falls back to drawing off screen when the display server is not there.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && !hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Quit();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool shows = driverChosen || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
    // A display that shows stays open for Run: a virtual display resets when its last client
    // leaves, and a connection made during the reset fails.
    if (!shows) SDL_Quit();
    return shows;
}

namespace {

// SDL's window y runs down; the canvas's runs up.
engine::Vec2 ToScreen(int x, int y, int height) {
    return {static_cast<float>(x), static_cast<float>(height - y)};
}

engine::KeyCode ToKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return engine::KeyCode::Left;
        case SDLK_RIGHT:
            return engine::KeyCode::Right;
        case SDLK_UP:
            return engine::KeyCode::Up;
        case SDLK_DOWN:
            return engine::KeyCode::Down;
        default:
            return (k > 0 && k < 128) ? static_cast<engine::KeyCode>(k) : engine::KeyCode::None;
    }
}

// SDL already plays the first finger as the mouse (pointer 0); the other fingers down at the same
// time become pointers 1, 2, ... so that one finger is never two pointers.
class Fingers {
public:
    // The pointer id for this finger, or -1 for the finger SDL turns into the mouse.
    int Down(SDL_FingerID finger) {
        if (ids_.empty() && mouseFinger_ == kNone) {
            mouseFinger_ = finger;
            return -1;
        }
        int id = 1;
        while (Taken(id)) ++id;
        ids_[finger] = id;
        return id;
    }
    int Find(SDL_FingerID finger) const {
        auto it = ids_.find(finger);
        return it == ids_.end() ? -1 : it->second;
    }
    int Up(SDL_FingerID finger) {
        if (finger == mouseFinger_) {
            mouseFinger_ = kNone;
            return -1;
        }
        int id = Find(finger);
        ids_.erase(finger);
        return id;
    }

private:
    bool Taken(int id) const {
        for (auto& [f, used] : ids_)
            if (used == id) return true;
        return false;
    }

    static constexpr SDL_FingerID kNone = -1;
    SDL_FingerID mouseFinger_ = kNone;
    std::unordered_map<SDL_FingerID, int> ids_;
};

// The renderer draws in window points; on a high-density display the output has more pixels.
void FitRenderer(SDL_Window* window, SDL_Renderer* renderer, engine::RenderTarget& target) {
    int w = 1280, h = 720, pw = 1280, ph = 720;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    if (w > 0 && h > 0) SDL_RenderSetScale(renderer, static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    target.Resize(w, h);
    // A desktop window has no cut-outs and stays landscape; all of it is safe (the safe area
    // follows the size, and a resize stands for a phone turning).
    engine::Screen::Set(w, h);
}

}  // namespace

int WindowHost::Run(const RunOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    // Opening the sound device can take a tenth of a second, more when it fails: it happens on a
    // thread of its own while the window is made and the first frames run.
    auto sound = std::make_unique<engine::OpeningAudioDevice>([]() -> std::unique_ptr<engine::AudioDevice> {
        auto mixer = std::make_unique<engine::MixerAudioDevice>();
        if (!mixer->ready()) return nullptr;
        return mixer;
    });
    SDL_Window* window = SDL_CreateWindow("Tambrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        sound.reset();
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

    if (!renderer) {
        Log::Error(std::string("Cannot make a renderer for the window: ") + SDL_GetError());
        sound.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::Assets::SetDefaultFolder(TAMBREL_ASSETS_DIR);

    int exitCode = 0;
    {
        int width = 1280, height = 720;
        SDL_GetWindowSize(window, &width, &height);
        engine::RenderTarget target(renderer, width, height);
        // SDL's software renderer draws into the window's own surface.
        if (SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
            target.SetFramePixels([window] { return SDL_GetWindowSurface(window); });
        engine::Engine world;
        FitRenderer(window, renderer, target);
        world.Module<engine::RenderModule>().SetTarget(&target);
        auto& audio = world.Module<engine::AudioModule>();
        audio.SetDevice(std::move(sound));
        StartGame(options.fps, options.devTools);
        // A photo of the game is the frame just drawn, read back before it is presented.
        engine::services::ServiceDoors::screenCapture().SetSource([renderer]()
                                                                      -> std::optional<
                                                                          engine::services::ScreenPicture> {
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
            engine::services::ScreenPicture picture{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), w * 4) !=
                0) {
                Log::Error(std::string("Cannot read the window's pixels: ") + SDL_GetError());
                return std::nullopt;
            }
            return picture;
        });

        // The local house ad takes the whole window while it is up.
        HouseAdCard houseAd;
        if (auto* ads = dynamic_cast<engine::services::LocalAds*>(&engine::services::ServiceDoors::ads()))
            ads->SetPresenter([&houseAd](const engine::services::AdInfo& ad, std::function<void()> close) {
                houseAd.Present(ad, std::move(close));
            });
        // SDL keeps the screen saver off by default; the game leaves it to the system's setting
        // except while it asks to keep the screen awake.
        bool keptAwake = false;
        SDL_EnableScreenSaver();

        auto& input = world.Module<engine::InputModule>();
        Fingers fingers;
        auto focus = [&](bool hasFocus) {
            if (world.hasFocus() != hasFocus) world.SendFocus(hasFocus);
        };
        auto finger = [&](const SDL_TouchFingerEvent& f, PointerEvent::Type type, int id) {
            if (id < 1) return;
            engine::Vec2 at{f.x * static_cast<float>(width), (1.0f - f.y) * static_cast<float>(height)};
            input.QueuePointer({type, id, at});
        };
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        double elapsed = 0;
        bool minimized = false;
        while (!world.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        // Closing the window is how a desktop player leaves: the game hears the
                        // focus loss a phone gives when the player leaves it (and so saves), then
                        // the quit.
                        focus(false);
                        world.RequestQuit();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (houseAd.covering()) {
                            if (e.button.button == SDL_BUTTON_LEFT)
                                houseAd.Press(ToScreen(e.button.x, e.button.y, height), width, height);
                            break;
                        }
                        if (e.button.button == SDL_BUTTON_LEFT)
                            input.QueuePointer(
                                {PointerEvent::Type::Down, 0, ToScreen(e.button.x, e.button.y, height)});
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (houseAd.covering()) break;
                        if (e.button.button == SDL_BUTTON_LEFT)
                            input.QueuePointer(
                                {PointerEvent::Type::Up, 0, ToScreen(e.button.x, e.button.y, height)});
                        break;
                    case SDL_MOUSEMOTION:
                        if (houseAd.covering()) break;
                        input.QueuePointer(
                            {PointerEvent::Type::Move, 0, ToScreen(e.motion.x, e.motion.y, height)});
                        break;
                    case SDL_FINGERDOWN:
                        finger(e.tfinger, PointerEvent::Type::Down, fingers.Down(e.tfinger.fingerId));
                        break;
                    case SDL_FINGERMOTION:
                        finger(e.tfinger, PointerEvent::Type::Move, fingers.Find(e.tfinger.fingerId));
                        break;
                    case SDL_FINGERUP:
                        finger(e.tfinger, PointerEvent::Type::Up, fingers.Up(e.tfinger.fingerId));
                        break;
                    case SDL_MOUSEWHEEL:
                        input.QueuePinch(static_cast<float>(e.wheel.y) * 0.1f);
                        break;
                    case SDL_KEYDOWN:
                        if (!e.key.repeat) input.QueueKey({ToKey(e.key.keysym.sym), true});
                        break;
                    case SDL_KEYUP:
                        input.QueueKey({ToKey(e.key.keysym.sym), false});
                        break;
                    case SDL_TEXTINPUT:
                        input.QueueText(e.text.text);
                        break;  // on by default on desktops
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_SIZE_CHANGED:
                                FitRenderer(window, renderer, target);
                                width = target.width();
                                height = target.height();
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                focus(false);
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                if (!minimized) focus(true);
                                break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                                // As a phone going to the background: focus lost, then paused.
                                if (minimized) break;
                                focus(false);
                                world.SendPause(true);
                                minimized = true;
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_MAXIMIZED:
                                // And back: unpaused, then focus.
                                if (!minimized) break;
                                minimized = false;
                                world.SendPause(false);
                                focus(true);
                                break;
                        }
                        break;
                }
            }
            if (world.quitRequested()) break;

            // The card itself is shown before the game hears of the ad, so it keeps the screen on too.
            if (const bool awake = engine::Screen::keepAwake() || houseAd.covering(); awake != keptAwake) {
                keptAwake = awake;
                if (keptAwake)
                    SDL_DisableScreenSaver();
                else
                    SDL_EnableScreenSaver();
            }

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
            if (houseAd.covering()) {
                // The game is suspended under the ad: no frame steps, so it goes on where it was.
                houseAd.Advance(dt);
                target.BeginFrame();
                houseAd.Draw(target);
            } else {
                // The frame draws into the window's renderer in its render phase.
                world.Step(dt);
            }
            SDL_RenderPresent(renderer);
            elapsed += dt;
            // The end of a timed run closes the window as the player would.
            if (options.seconds > 0 && elapsed >= options.seconds) {
                focus(false);
                world.RequestQuit();
            }

            int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
            double budget = 1.0 / fps;
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        world.Quit();
        engine::services::ServiceDoors::screenCapture().SetSource(nullptr);
        world.Module<engine::RenderModule>().SetTarget(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace host
