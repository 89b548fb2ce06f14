#include "platform/engine/render/VectorPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// The value of `name="..."` (or '...') inside one tag, or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (!starts || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// A length in pixels: a plain number or one in "px". Other units and percentages give nullopt.
std::optional<float> Length(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !(value > 0)) return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

// The width and height of the view box "minX minY width height".
std::optional<Vec2> ViewBoxSize(std::string_view text) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (float& x : v) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, end, x);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    return Vec2{v[2], v[3]};
}

std::optional<Vec2> RootSize(std::string_view text) {
    std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(open + 4, close - open - 4);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    std::optional<float> width = w ? Length(*w) : std::nullopt, height = h ? Length(*h) : std::nullopt;
    if (width && height) return Vec2{*width, *height};
    auto box = Attribute(tag, "viewBox");
    return box ? ViewBoxSize(*box) : std::nullopt;
}

}  // namespace

std::shared_ptr<const VectorPicture> VectorPicture::Parse(std::string text, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<const VectorPicture> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    auto picture = std::make_shared<VectorPicture>();
    picture->text_ = std::move(text);
    std::optional<Vec2> size = RootSize(picture->text_);
    if (!size) return fail("its <svg> root gives no width and height in pixels, nor a view box");
    picture->size_ = *size;
    // A tiny drawing proves that SDL_image reads it, at next to no cost.
    float probe = 4.0f / std::max(size->x, size->y);
    if (picture
            ->Draw(std::max(1, static_cast<int>(std::ceil(size->x * probe))),
                   std::max(1, static_cast<int>(std::ceil(size->y * probe))))
            .empty())
        return fail(IMG_GetError());
    return picture;
}

Bitmap VectorPicture::Rasterize(float scale) const {
    if (!(scale > 0)) return {};
    int w = std::max(1, static_cast<int>(std::ceil(size_.x * scale - 0.01f)));
    int h = std::max(1, static_cast<int>(std::ceil(size_.y * scale - 0.01f)));
    return Draw(w, h);
}

Bitmap VectorPicture::Draw(int width, int height) const {
    SDL_RWops* in = SDL_RWFromConstMem(text_.data(), static_cast<int>(text_.size()));
    if (!in) return {};
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(in, width, height);
    SDL_RWclose(in);
    if (!drawn) return {};
    return Bitmap::TakeSurface(drawn);
}

}  // namespace engine
