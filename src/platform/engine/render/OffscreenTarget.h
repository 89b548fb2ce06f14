#pragma once

#include <memory>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/RenderTarget.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// A render target in memory: SDL's software renderer on a surface. Needs no window and no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface or the renderer (logged).
    bool valid() const { return target_ != nullptr; }
    RenderTarget& target() { return *target_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // What has been drawn so far.
    Bitmap Read() const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace engine
