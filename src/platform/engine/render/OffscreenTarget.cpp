#include "platform/engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/system/Log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // ARGB8888, as a window's surface is: SDL's software renderer has its fast fills and blits for
    // it (for RGBA32 it blends pixel by pixel through the general format code, several times slower).
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Cannot make an off-screen renderer: ") + SDL_GetError());
        return;
    }
    target_ = std::make_unique<RenderTarget>(renderer_, width_, height_);
    target_->SetFramePixels([surface = surface_] { return surface; });
}

OffscreenTarget::~OffscreenTarget() {
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Bitmap OffscreenTarget::Read() const {
    if (!renderer_) return {};
    SDL_RenderFlush(renderer_);
    Bitmap image(width_, height_);
    SDL_LockSurface(surface_);
    SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    SDL_UnlockSurface(surface_);
    return image;
}

}  // namespace engine
