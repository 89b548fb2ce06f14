#include "platform/engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/system/Log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Cannot make an off-screen renderer: ") + SDL_GetError());
        return;
    }
    target_ = std::make_unique<RenderTarget>(renderer_, width_, height_);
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
    for (int row = 0; row < height_; ++row)
        std::memcpy(image.data() + static_cast<std::size_t>(row) * image.pitch(),
                    static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<std::size_t>(row) * surface_->pitch,
                    static_cast<std::size_t>(image.pitch()));
    SDL_UnlockSurface(surface_);
    return image;
}

}  // namespace engine
