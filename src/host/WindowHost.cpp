#include "host/WindowHost.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/Log.h"

namespace host {

using engine::Log;
using engine::PointerEvent;

bool WindowHost::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

namespace {

// SDL's window y runs down; the canvas's runs up.
engine::Vec2 ToScreen(int x, int y, int height) {
    return {static_cast<float>(x), static_cast<float>(height - y)};
}

engine::KeyCode ToKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: return engine::KeyCode::Left;
        case SDLK_RIGHT: return engine::KeyCode::Right;
        case SDLK_UP: return engine::KeyCode::Up;
        case SDLK_DOWN: return engine::KeyCode::Down;
        default: return (k > 0 && k < 128) ? static_cast<engine::KeyCode>(k) : engine::KeyCode::None;
    }
}

}  // namespace

int WindowHost::Run(const RunOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tambrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

    int exitCode = 0;
    {
        engine::Engine world;
        int width = 1280, height = 720;
        SDL_GetWindowSize(window, &width, &height);
        engine::Screen::Set(width, height);
        engine::Time::SetTargetFrameRate(options.fps);
        Nilo::GameSetup::RegisterScenes();
        engine::SceneManager::LoadScene(Nilo::GameSetup::FirstScene());

        auto& input = world.Module<engine::InputModule>();
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        double elapsed = 0;
        bool minimized = false;
        while (!world.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: world.RequestQuit(); break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            input.QueuePointer({PointerEvent::Type::Down, 0, ToScreen(e.button.x, e.button.y, height)});
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            input.QueuePointer({PointerEvent::Type::Up, 0, ToScreen(e.button.x, e.button.y, height)});
                        break;
                    case SDL_MOUSEMOTION:
                        input.QueuePointer({PointerEvent::Type::Move, 0, ToScreen(e.motion.x, e.motion.y, height)});
                        break;
                    case SDL_MOUSEWHEEL: input.QueuePinch(static_cast<float>(e.wheel.y) * 0.1f); break;
                    case SDL_KEYDOWN:
                        if (!e.key.repeat) input.QueueKey({ToKey(e.key.keysym.sym), true});
                        break;
                    case SDL_KEYUP: input.QueueKey({ToKey(e.key.keysym.sym), false}); break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_SIZE_CHANGED:
                                width = e.window.data1;
                                height = e.window.data2;
                                engine::Screen::Set(width, height);
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST: world.SendFocus(false); break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendFocus(true); break;
                            case SDL_WINDOWEVENT_MINIMIZED:
                                // As a phone going to the background: focus lost, then paused.
                                if (world.hasFocus()) world.SendFocus(false);
                                world.SendPause(true);
                                minimized = true;
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                                if (minimized) {
                                    world.SendPause(false);
                                    world.SendFocus(true);
                                    minimized = false;
                                }
                                break;
                        }
                        break;
                }
            }
            if (world.quitRequested()) break;

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
            world.Step(dt);
            elapsed += dt;
            if (options.seconds > 0 && elapsed >= options.seconds) world.RequestQuit();

            SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);

            int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
            double budget = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        world.Quit();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace host
