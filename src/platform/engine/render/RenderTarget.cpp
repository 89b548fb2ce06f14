#include "platform/engine/render/RenderTarget.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/render/FontLibrary.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Text (and placeholder boxes) not drawn for this many frames give their textures back.
// Translucent fills of at least this many pixels are copies of a sheet of their colour.
constexpr float kLargeTranslucentFill = 64 * 1024;
constexpr int kTextKeepFrames = 120;
// Pictures of at least this many pixels keep which of their squares are see-through.
constexpr int kTiledArea = 256 * 256;
// A sliced or tiled image of more pieces than this is drawn piece by piece.
constexpr std::size_t kMostPieces = 64;
// Turned pictures and meshes of at most this many points, covering at most this many pixels,
// are drawn once into a copy.
constexpr int kMostCopiedPoints = 256;
constexpr int kLargestCopiedArea = 1024 * 1024;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(math::Clamp01(v) * 255.0f + 0.5f);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::uint32_t RgbOf(Color c) {
    return (static_cast<std::uint32_t>(Byte(c.r)) << 16) | (static_cast<std::uint32_t>(Byte(c.g)) << 8) |
           Byte(c.b);
}

constexpr std::uint32_t kWhite = 0xFFFFFF;

void SetColorMod(SDL_Texture* texture, std::uint32_t rgb) {
    SDL_SetTextureColorMod(texture, static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb));
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Blends one colour at `alpha` over a row of 32-bit pixels: each byte becomes
// (colour * alpha + byte * (255 - alpha)) / 255, the fourth (alpha, or unused) towards 255.
void BlendRow(std::uint32_t* pixels, int count, std::uint32_t rgb, std::uint8_t alpha) {
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - alpha);
    // Per byte in memory order (B, G, R, A on a little-endian machine), plus 127 to round.
    const std::uint16_t add[4] = {static_cast<std::uint16_t>((rgb & 0xFF) * alpha + 127),
                                  static_cast<std::uint16_t>(((rgb >> 8) & 0xFF) * alpha + 127),
                                  static_cast<std::uint16_t>(((rgb >> 16) & 0xFF) * alpha + 127),
                                  static_cast<std::uint16_t>(255 * alpha + 127)};
    auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i adds =
        _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                       static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                       static_cast<short>(add[2]), static_cast<short>(add[3]));
    // x / 255 for x up to 65535: (x + 1 + (x >> 8)) >> 8.
    const __m128i one = _mm_set1_epi16(1);
    auto divide = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i * 4));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keeps), adds);
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keeps), adds);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i * 4),
                         _mm_packus_epi16(divide(low), divide(high)));
    }
#endif
    for (int b = i * 4; b < count * 4; ++b) {
        const unsigned x = bytes[b] * keep + add[b & 3];
        bytes[b] = static_cast<std::uint8_t>((x + 1 + (x >> 8)) >> 8);
    }
}

// Whether any two of the triangles cover a common area (touching along an edge or at a point
// is not covering). Separating axes: the triangles are apart when one of their six edges has
// each wholly on its two sides.
bool TrianglesOverlap(const SDL_Vertex* v, const int* indices, int indexCount) {
    constexpr float kTouch = 1e-3f;
    auto apartAlong = [&](const SDL_FPoint* a, const SDL_FPoint* b) {
        for (int e = 0; e < 3; ++e) {
            const SDL_FPoint p = a[e], q = a[(e + 1) % 3];
            const float nx = q.y - p.y, ny = p.x - q.x;
            float aMin = 0, aMax = 0, bMin = 0, bMax = 0;
            for (int k = 0; k < 3; ++k) {
                const float da = nx * (a[k].x - p.x) + ny * (a[k].y - p.y);
                const float db = nx * (b[k].x - p.x) + ny * (b[k].y - p.y);
                aMin = k == 0 ? da : std::min(aMin, da);
                aMax = k == 0 ? da : std::max(aMax, da);
                bMin = k == 0 ? db : std::min(bMin, db);
                bMax = k == 0 ? db : std::max(bMax, db);
            }
            const float scale = std::max(1.0f, std::fabs(nx) + std::fabs(ny));
            if (aMax <= bMin + kTouch * scale || bMax <= aMin + kTouch * scale) return true;
        }
        return false;
    };
    const int triangles = indexCount / 3;
    for (int i = 0; i < triangles; ++i)
        for (int j = i + 1; j < triangles; ++j) {
            SDL_FPoint a[3], b[3];
            for (int k = 0; k < 3; ++k) {
                a[k] = v[indices[i * 3 + k]].position;
                b[k] = v[indices[j * 3 + k]].position;
            }
            if (!apartAlong(a, b) && !apartAlong(b, a)) return true;
        }
    return false;
}

void Mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// Layout arithmetic leaves edges a hair off the pixel grid (719.995 for 720), and SDL's software
// renderer drops the whole pixel row or column under such an edge: the screen's last row would
// show the clear colour. Edges that close to a pixel boundary are put on it.
float Snap(float v) {
    float whole = std::round(v);
    return std::fabs(v - whole) < 0.02f ? whole : v;
}

}  // namespace

RenderTarget::Coverage RenderTarget::Coverage::Of(const std::uint8_t* pixels, int pitch, int width,
                                                  int height) {
    Coverage c;
    if (!pixels || width <= 0 || height <= 0) return c;
    c.width = width;
    c.height = height;
    const bool tiled = width * height >= kTiledArea;
    const int columns = tiled ? (width + kTile - 1) / kTile : 1;
    const int rows = tiled ? (height + kTile - 1) / kTile : 1;
    // Per square: 1 some pixel opaque, 2 some clear, 4 some in between.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* squares = seen.data() + static_cast<std::size_t>(tiled ? y / kTile : 0) * columns;
        for (int column = 0; column < columns; ++column) {
            const int from = tiled ? column * kTile : 0, to = tiled ? std::min(width, from + kTile) : width;
            std::uint8_t flags = 0;
            for (int x = from; x < to; ++x) {
                const std::uint8_t a = row[x * 4 + 3];
                flags |= a == 255 ? 1 : a == 0 ? 2 : 4;
            }
            squares[column] |= flags;
        }
    }
    c.solid = std::all_of(seen.begin(), seen.end(), [](std::uint8_t f) { return f == 1; });
    if (!tiled || c.solid) return c;
    c.columns = columns;
    c.rows = rows;
    c.tiles.resize(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        c.tiles[i] = seen[i] == 1 ? kSolid : seen[i] == 2 ? kClear : kMixed;
    return c;
}

RenderTarget::RenderTarget(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

RenderTarget::~RenderTarget() {
    for (auto& [sprite, entry] : sprites_) {
        DropSizedCopies(entry);
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    if (oneOff_.texture) SDL_DestroyTexture(oneOff_.texture);
    for (auto& [key, entry] : lines_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : glyphs_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : placeholders_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    DropSheets();
}

void RenderTarget::DropSheets() {
    for (auto& [key, entry] : sheets_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    sheets_.clear();
}

void RenderTarget::Resize(int width, int height) {
    if (width != width_ || height != height_) DropSheets();  // sheets are the target's size
    width_ = width;
    height_ = height;
    SetClip(std::nullopt);
}

void RenderTarget::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Pictures nobody else holds any more give their textures back.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.keep.use_count() > 1) {
            ++it;
            continue;
        }
        DropSizedCopies(it->second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = sprites_.erase(it);
    }
    for (auto& [sprite, entry] : sprites_)
        std::erase_if(entry.sized, [this](SizedCopy& copy) {
            if (frame_ - copy.lastFrame <= kTextKeepFrames) return false;
            if (copy.texture) SDL_DestroyTexture(copy.texture);
            return true;
        });
    auto stale = [this](auto& entry) {
        if (frame_ - entry.second.lastFrame <= kTextKeepFrames) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    };
    std::erase_if(lines_, stale);
    std::erase_if(glyphs_, stale);
    std::erase_if(placeholders_, stale);
    std::erase_if(sheets_, stale);
}

void RenderTarget::Clear(Color color) {
    SetClip(std::nullopt);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
}

void RenderTarget::SetClip(std::optional<Rect> rect) {
    clip_ = rect;
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = ClipInPixels();
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Rect RenderTarget::ClipInPixels() const {
    if (!clip_) return SDL_Rect{0, 0, width_, height_};
    int x0 = static_cast<int>(std::floor(clip_->xMin()));
    int x1 = static_cast<int>(std::ceil(clip_->xMax()));
    int top = static_cast<int>(std::floor(static_cast<float>(height_) - clip_->yMax()));
    int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - clip_->yMin()));
    return SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

SDL_Vertex RenderTarget::ToSdl(const Vertex& v) const {
    return SDL_Vertex{SDL_FPoint{Snap(v.position.x), Snap(static_cast<float>(height_) - v.position.y)},
                      SDL_Color{Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                      SDL_FPoint{v.uv.x, 1.0f - v.uv.y}};
}

SDL_FRect RenderTarget::ToSdlRect(const Rect& rect) const {
    float left = Snap(rect.xMin()), right = Snap(rect.xMax());
    float top = Snap(static_cast<float>(height_) - rect.yMax()),
          bottom = Snap(static_cast<float>(height_) - rect.yMin());
    return SDL_FRect{left, top, right - left, bottom - top};
}

void RenderTarget::Submit(SDL_Texture* texture, const Vertex* vertices, int count, const int* indices,
                          int indexCount) {
    // An empty clip draws nothing; SDL would take it as no clip at all on some back ends.
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return;
    scratch_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) scratch_[i] = ToSdl(vertices[i]);
    if (adding_ && texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), count, indices, indexCount);
    if (adding_ && texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SDL_Texture* RenderTarget::MakeTexture(const std::string& name, const Bitmap& px, Coverage* coverage) {
    if (px.empty()) return nullptr;
    // ARGB8888 is what windows and the off-screen surface hold: the software renderer copies and
    // blends it on its fast paths, where an RGBA texture goes pixel by pixel through format code.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             px.width(), px.height());
    if (!texture) {
        Log::Error("Cannot make a texture for the picture \"" + name + "\": " + SDL_GetError());
        return nullptr;
    }
    converted_.resize(static_cast<std::size_t>(px.pitch()) * static_cast<std::size_t>(px.height()));
    SDL_ConvertPixels(px.width(), px.height(), SDL_PIXELFORMAT_RGBA32, px.data(), px.pitch(),
                      SDL_PIXELFORMAT_ARGB8888, converted_.data(), px.pitch());
    SDL_UpdateTexture(texture, nullptr, converted_.data(), px.pitch());
    if (coverage) *coverage = Coverage::Of(converted_.data(), px.pitch(), px.width(), px.height());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

float RenderTarget::VectorScale(const Sprite& sprite, const Quad& q, Rect uv) const {
    // Never below the reference layout's scale, so a picture that grows in (a popup opening)
    // is drawn once, at its resting size.
    float scale = static_cast<float>(height_) / Sprite::kReferenceScreenHeight;
    // A whole picture drawn larger asks for more pixels; a part of one (a slice, a filled bar)
    // is stretched on purpose and does not.
    bool whole = uv.x <= 0 && uv.y <= 0 && uv.width >= 1 && uv.height >= 1;
    if (whole && sprite.size.x > 0 && sprite.size.y > 0)
        scale = std::max(
            {scale, Vec2::Distance(q[0], q[3]) / sprite.size.x, Vec2::Distance(q[0], q[1]) / sprite.size.y});
    return scale;
}

float RenderTarget::DrawingScale(const Sprite& sprite, float scale) const {
    if (!sprite.vector) return 0;
    constexpr float kLargestSide = 4096;
    if (sprite.size.x > 0 && sprite.size.y > 0)
        scale = std::min(scale, kLargestSide / std::max(sprite.size.x, sprite.size.y));
    auto it = sprites_.find(&sprite);
    if (it == sprites_.end()) return scale;
    if (scale <= it->second.scale * 1.001f) return 0;
    // Drawn larger than before: again, at least a quarter larger, so a picture that keeps
    // growing is drawn a few times rather than every frame.
    return std::max(scale, it->second.scale * 1.25f);
}

const RenderTarget::SpriteTexture* RenderTarget::TextureFor(const Sprite& sprite, float scale) {
    const float drawAt = DrawingScale(sprite, scale);
    if (auto it = sprites_.find(&sprite); it != sprites_.end() && drawAt <= 0)
        return it->second.texture ? &it->second : nullptr;
    return Store(sprite, drawAt, drawAt > 0 ? sprite.vector->Rasterize(drawAt) : Bitmap());
}

const RenderTarget::SpriteTexture* RenderTarget::Store(const Sprite& sprite, float drawnAt,
                                                       const Bitmap& drawn) {
    const Bitmap& pixels = sprite.vector ? drawn : sprite.pixels;
    if (auto it = sprites_.find(&sprite); it != sprites_.end()) {
        SpriteTexture& entry = it->second;
        Coverage coverage;
        if (SDL_Texture* texture = MakeTexture(sprite.name, pixels, &coverage)) {
            DropSizedCopies(entry);
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entry.texture = texture;
            entry.coverage = std::move(coverage);
            entry.size = {static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
        }
        entry.scale = drawnAt;  // a failed drawing is not tried again at this size
        return entry.texture ? &entry : nullptr;
    }
    if (sprite.vector && pixels.empty())
        Log::Warning("The picture \"" + sprite.name + "\" could not be drawn at " + std::to_string(drawnAt) +
                     " times its size");
    SpriteTexture made;
    made.texture = MakeTexture(sprite.name, pixels, &made.coverage);
    made.size = {static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
    made.scale = drawnAt;
    // The entry keeps its sprite alive, so the address cannot come back as another picture.
    made.keep = sprite.weak_from_this().lock();
    if (!made.keep) {
        // Not shared: nothing guards the address, so the texture lives for this one draw.
        if (oneOff_.texture) SDL_DestroyTexture(oneOff_.texture);
        oneOff_ = std::move(made);
        return oneOff_.texture ? &oneOff_ : nullptr;
    }
    auto& entry = sprites_.emplace(&sprite, std::move(made)).first->second;
    return entry.texture ? &entry : nullptr;
}

void RenderTarget::Prepare(const Sprite& sprite, float scale) {
    if (sprite.missing()) return;
    const float drawAt = DrawingScale(sprite, scale);
    if (drawAt <= 0) return;
    SpriteRef keep = sprite.weak_from_this().lock();
    if (!keep) return;  // drawn once and let go: nothing to keep ready
    for (auto& [waiting, at] : prepared_)
        if (waiting == keep) {
            at = std::max(at, drawAt);
            return;
        }
    prepared_.emplace_back(std::move(keep), drawAt);
}

void RenderTarget::PrepareSprite(const Quad& q, const Sprite* sprite, Rect uv) {
    if (sprite) Prepare(*sprite, VectorScale(*sprite, q, uv));
}

void RenderTarget::PrepareMesh(const Sprite* sprite) {
    if (sprite) Prepare(*sprite, static_cast<float>(height_) / Sprite::kReferenceScreenHeight);
}

bool RenderTarget::IsSolid(const Sprite& sprite) const {
    auto it = sprites_.find(&sprite);
    return it != sprites_.end() && it->second.texture && it->second.coverage.solid;
}

void RenderTarget::DrawPrepared() {
    if (prepared_.empty()) return;
    // Pictures are drawn side by side, each on a thread of its own (a new screen brings dozens).
    std::vector<Bitmap> drawn(prepared_.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < prepared_.size();)
            drawn[i] = prepared_[i].first->vector->Rasterize(prepared_[i].second);
    };
    const std::size_t helpers =
        std::min<std::size_t>(prepared_.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min<std::size_t>(helpers, 7); ++t) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < prepared_.size(); ++i)
        Store(*prepared_[i].first, prepared_[i].second, drawn[i]);
    prepared_.clear();
}

SDL_Texture* RenderTarget::SheetOf(Color color) {
    const std::uint32_t rgb = (static_cast<std::uint32_t>(Byte(color.r)) << 16) |
                              (static_cast<std::uint32_t>(Byte(color.g)) << 8) | Byte(color.b);
    auto it = sheets_.find(rgb);
    if (it == sheets_.end()) {
        TextTexture made;
        // No alpha channel: the copy blends by the sheet's alpha alone, the software renderer's
        // fastest blend.
        made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                         std::max(1, width_), std::max(1, height_));
        if (made.texture) {
            std::vector<std::uint32_t> pixels(
                static_cast<std::size_t>(std::max(1, width_)) * std::max(1, height_), 0xFF000000u | rgb);
            SDL_UpdateTexture(made.texture, nullptr, pixels.data(), std::max(1, width_) * 4);
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
        made.width = width_;
        made.height = height_;
        it = sheets_.emplace(rgb, made).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture;
}

bool RenderTarget::BlendIntoFrame(const SDL_FRect& r, Color color) {
    if (!framePixels_ || !software_ || SDL_GetRenderTarget(renderer_)) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    SDL_Surface* surface = framePixels_();
    if (!surface || surface->format->BytesPerPixel != 4 || surface->w != width_ || surface->h != height_ ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    // The part of the fill inside the clip, in whole pixels, as the renderer would fill it.
    const SDL_Rect fill{static_cast<int>(std::round(r.x)), static_cast<int>(std::round(r.y)),
                        static_cast<int>(std::round(r.x + r.w)) - static_cast<int>(std::round(r.x)),
                        static_cast<int>(std::round(r.y + r.h)) - static_cast<int>(std::round(r.y))};
    SDL_Rect area = ClipInPixels();
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&area, &whole, &area) || !SDL_IntersectRect(&area, &fill, &area)) return true;
    // What the renderer has been asked to draw so far is in the pixels first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                     area.x,
                 area.w, RgbOf(color), Byte(color.a));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void RenderTarget::FillRect(const Rect& rect, Color color) {
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return;
    // A plain rect fill is much cheaper than two triangles on the software renderer.
    SDL_FRect r = ToSdlRect(rect);
    if (Byte(color.a) < 255 && r.w * r.h >= kLargeTranslucentFill) {
        if (BlendIntoFrame(r, color)) return;
        // A large see-through fill (a fade, a tint, a backdrop) is a copy of a sheet of its colour
        // at the fill's alpha: the software renderer blends that several times faster than it
        // blends a filled rect.
        if (SDL_Texture* sheet = SheetOf(color)) {
            // The part of the fill on the target, in whole pixels; the sheet is all one colour,
            // so any part of it of that size will do.
            const int left = std::max(0, static_cast<int>(std::round(r.x)));
            const int top = std::max(0, static_cast<int>(std::round(r.y)));
            const int right = std::min(width_, static_cast<int>(std::round(r.x + r.w)));
            const int bottom = std::min(height_, static_cast<int>(std::round(r.y + r.h)));
            if (right <= left || bottom <= top) return;
            const SDL_Rect dst{left, top, right - left, bottom - top};
            const SDL_Rect src{0, 0, dst.w, dst.h};
            SDL_SetTextureAlphaMod(sheet, Byte(color.a));
            SDL_RenderCopy(renderer_, sheet, &src, &dst);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderTarget::DrawSprite(const Quad& q, const Sprite* sprite, Color color, Rect uv) {
    if (sprite && sprite->missing()) {
        DrawPlaceholder(q, sprite->name, color);
        return;
    }
    const SpriteTexture* entry = sprite ? TextureFor(*sprite, VectorScale(*sprite, q, uv)) : nullptr;
    SDL_Texture* texture = entry ? entry->texture : nullptr;
    if (sprite && !texture) return;  // could not be drawn; said so once
    if (IsAxisAligned(q)) {
        const bool whole = uv.x <= 0 && uv.y <= 0 && uv.width >= 1 && uv.height >= 1;
        const SizedCopy* copy = texture && whole && entry != &oneOff_
                                    ? SizedCopyFor(const_cast<SpriteTexture&>(*entry), q, color)
                                    : nullptr;
        if (copy)
            DrawUpright(q, copy->texture, {static_cast<float>(copy->width), static_cast<float>(copy->height)},
                        Color(1, 1, 1, color.a), uv, &copy->coverage);
        else if (texture)
            DrawUpright(q, texture, entry->size, color, uv, &entry->coverage);
        else if (!sprite)
            FillRect(Rect{std::min(q[0].x, q[3].x), std::min(q[0].y, q[1].y), std::fabs(q[3].x - q[0].x),
                          std::fabs(q[1].y - q[0].y)},
                     color);
        return;
    }
    Vertex v[4] = {{q[0], color, {uv.xMin(), uv.yMin()}},
                   {q[1], color, {uv.xMin(), uv.yMax()}},
                   {q[2], color, {uv.xMax(), uv.yMax()}},
                   {q[3], color, {uv.xMax(), uv.yMin()}}};
    if (!entry || !SubmitFromCopy(const_cast<SpriteTexture&>(*entry), v, 4, kQuadIndices, 6))
        Submit(texture, v, 4, kQuadIndices, 6);
}

bool RenderTarget::SubmitFromCopy(SpriteTexture& entry, const Vertex* vertices, int count, const int* indices,
                                  int indexCount) {
    if (!software_ || &entry == &oneOff_ || !entry.texture || count < 3 || count > kMostCopiedPoints)
        return false;
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return true;
    scratch_.resize(static_cast<std::size_t>(count));
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < count; ++i) {
        scratch_[i] = ToSdl(vertices[i]);
        const SDL_FPoint p = scratch_[i].position;
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    const int width = static_cast<int>(std::ceil(x1)) - left, height = static_cast<int>(std::ceil(y1)) - top;
    if (width < 1 || height < 1 || width * height > kLargestCopiedArea) return false;
    // The triangles as they fall on the pixels (to a 64th of one), their texture points and colours.
    std::size_t shape = 3;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& v = scratch_[i];
        for (float f :
             {(v.position.x - static_cast<float>(left)) * 64, (v.position.y - static_cast<float>(top)) * 64,
              v.tex_coord.x * 65536, v.tex_coord.y * 65536})
            Mix(shape, static_cast<std::size_t>(std::lround(f)));
        Mix(shape, (static_cast<std::size_t>(v.color.r) << 24) | (static_cast<std::size_t>(v.color.g) << 16) |
                       (static_cast<std::size_t>(v.color.b) << 8) | v.color.a);
    }
    for (int i = 0; i < indexCount; ++i) Mix(shape, static_cast<std::size_t>(indices[i]));
    shape |= 1;  // never 0, which is the whole texture
    // Put together without blending, triangles that overlap (a particle's over another) would
    // cut each other out.
    const auto apart = [&] { return !TrianglesOverlap(scratch_.data(), indices, indexCount); };
    const SizedCopy* copy = CopyFor(
        entry, width, height, kWhite, shape, nullptr,
        [&] {
            for (SDL_Vertex& v : scratch_) {
                v.position.x -= static_cast<float>(left);
                v.position.y -= static_cast<float>(top);
            }
            // Colours and alpha, point by point, go into the copy's pixels.
            SetColorMod(entry.texture, kWhite);
            SDL_SetTextureAlphaMod(entry.texture, 255);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, entry.texture, scratch_.data(), count, indices, indexCount);
        },
        apart);
    if (!copy) return false;
    Blit(copy->texture, &copy->coverage, SDL_Rect{0, 0, width, height},
         SDL_FRect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                   static_cast<float>(height)},
         Color::white(), 0);
    return true;
}

void RenderTarget::DropSizedCopies(SpriteTexture& entry) {
    for (auto& copy : entry.sized)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    entry.sized.clear();
}

const RenderTarget::SizedCopy* RenderTarget::SizedCopyFor(SpriteTexture& entry, const Quad& q, Color color) {
    if (!software_) return nullptr;
    int width = static_cast<int>(std::lround(std::fabs(q[3].x - q[0].x)));
    int height = static_cast<int>(std::lround(std::fabs(q[1].y - q[0].y)));
    if (width < 1 || height < 1) return nullptr;
    const std::uint32_t rgb = RgbOf(color);
    // Within a pixel of the texture's size it is copied straight already, unless tinted. Smaller
    // (in one direction or both): scaled once. Larger: it was drawn larger (or is a bitmap
    // stretched on purpose).
    const bool same = std::fabs(static_cast<float>(width) - entry.size.x) <= 1 &&
                      std::fabs(static_cast<float>(height) - entry.size.y) <= 1;
    const bool smaller = !same && static_cast<float>(width) <= entry.size.x + 1 &&
                         static_cast<float>(height) <= entry.size.y + 1;
    if (!smaller && !(same && rgb != kWhite)) return nullptr;
    if (same) {
        width = static_cast<int>(entry.size.x);
        height = static_cast<int>(entry.size.y);
    }
    // A tint leaves every alpha as it was; a solid picture stays solid however it is scaled.
    Coverage solid;
    solid.solid = true;
    solid.width = width;
    solid.height = height;
    const Coverage* known = same ? &entry.coverage : entry.coverage.solid ? &solid : nullptr;
    return CopyFor(entry, width, height, rgb, 0, known, [&] {
        SetColorMod(entry.texture, rgb);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, entry.texture, nullptr, nullptr);
    });
}

template <class Draw>
const RenderTarget::SizedCopy* RenderTarget::CopyFor(SpriteTexture& entry, int width, int height,
                                                     std::uint32_t rgb, std::size_t pieces,
                                                     const Coverage* known, Draw&& draw,
                                                     const std::function<bool()>& mayMake) {
    auto it = std::find_if(entry.sized.begin(), entry.sized.end(), [&](const SizedCopy& c) {
        return c.width == width && c.height == height && c.rgb == rgb && c.pieces == pieces;
    });
    if (it == entry.sized.end()) {
        // A size or colour seen once (a picture growing, a colour fading) is not worth a copy yet;
        // those it has passed through are forgotten.
        std::erase_if(entry.sized, [this](const SizedCopy& c) {
            return !c.texture && !c.failed && c.lastFrame < frame_ - 1;
        });
        entry.sized.push_back({width, height, rgb, pieces, nullptr, false, {}, frame_, frame_});
        return nullptr;
    }
    if (it->failed) return nullptr;
    if (it->lastFrame < frame_ - 1 && !it->texture) it->firstFrame = frame_;
    it->lastFrame = frame_;
    if (it->texture) return &*it;
    // Made once it has been asked for in two frames running. Each costs about one slow drawing,
    // so all of a frame's are made at once, and from then on the frames stay alike.
    if (it->firstFrame == frame_) return nullptr;
    SDL_Texture* copy = !mayMake || mayMake() ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                                  SDL_TEXTUREACCESS_TARGET, width, height)
                                              : nullptr;
    if (!copy) {
        it->failed = true;
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The texture's own pixels, alpha and all, in the copy's colour: alpha and blending come when
    // the copy is drawn.
    draw();
    if (known) {
        it->coverage = *known;
    } else if (width * height >= kTiledArea) {
        readBack_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), width * 4) ==
            0)
            it->coverage = Coverage::Of(readBack_.data(), width * 4, width, height);
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetClip(clip_);
    it->texture = copy;
    return &*it;
}

void RenderTarget::DrawPieces(std::span<const Quad> quads, std::span<const Rect> uvs, const Sprite* sprite,
                              Color color) {
    auto oneByOne = [&] {
        for (std::size_t i = 0; i < quads.size() && i < uvs.size(); ++i)
            DrawSprite(quads[i], sprite, color, uvs[i]);
    };
    if (!software_ || !sprite || sprite->missing() || quads.size() < 2 || quads.size() > kMostPieces ||
        uvs.size() != quads.size())
        return oneByOne();
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return;
    auto* entry = const_cast<SpriteTexture*>(TextureFor(*sprite, VectorScale(*sprite, quads[0], uvs[0])));
    if (!entry || !entry->texture || entry == &oneOff_) return oneByOne();
    // Each piece in whole target pixels, as it would be drawn alone.
    pieceDst_.clear();
    pieceSrc_.clear();
    SDL_Rect box{0, 0, 0, 0};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        if (!IsAxisAligned(q) || q[3].x < q[0].x || q[1].y < q[0].y) return oneByOne();
        const SDL_FRect f = ToSdlRect(Rect{q[0].x, q[0].y, q[3].x - q[0].x, q[1].y - q[0].y});
        const int left = static_cast<int>(std::round(f.x)), top = static_cast<int>(std::round(f.y));
        const SDL_Rect dst{left, top, static_cast<int>(std::round(f.x + f.w)) - left,
                           static_cast<int>(std::round(f.y + f.h)) - top};
        if (dst.w <= 0 || dst.h <= 0) continue;
        const Rect& uv = uvs[i];
        pieceSrc_.push_back({static_cast<int>(std::lround(uv.x * entry->size.x)),
                             static_cast<int>(std::lround((1 - uv.yMax()) * entry->size.y)),
                             static_cast<int>(std::lround(uv.width * entry->size.x)),
                             static_cast<int>(std::lround(uv.height * entry->size.y))});
        if (pieceDst_.empty())
            box = dst;
        else
            SDL_UnionRect(&box, &dst, &box);
        pieceDst_.push_back(dst);
    }
    if (pieceDst_.empty()) return;
    // Pieces that overlap blend into each other: only side by side can they be put together.
    for (std::size_t i = 0; i < pieceDst_.size(); ++i)
        for (std::size_t j = i + 1; j < pieceDst_.size(); ++j)
            if (SDL_HasIntersection(&pieceDst_[i], &pieceDst_[j])) return oneByOne();
    const std::uint32_t rgb = RgbOf(color);
    std::size_t pieces = 1;
    for (std::size_t i = 0; i < pieceDst_.size(); ++i) {
        const SDL_Rect& d = pieceDst_[i];
        const SDL_Rect& t = pieceSrc_[i];
        for (int v : {d.x - box.x, d.y - box.y, d.w, d.h, t.x, t.y, t.w, t.h})
            Mix(pieces, static_cast<std::size_t>(v));
    }
    pieces |= 1;  // never 0, which is the whole texture
    const SizedCopy* copy = CopyFor(*entry, box.w, box.h, rgb, pieces, nullptr, [&] {
        SetColorMod(entry->texture, rgb);
        SDL_SetTextureAlphaMod(entry->texture, 255);
        SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_NONE);
        for (std::size_t i = 0; i < pieceDst_.size(); ++i) {
            const SDL_Rect dst{pieceDst_[i].x - box.x, pieceDst_[i].y - box.y, pieceDst_[i].w,
                               pieceDst_[i].h};
            SDL_RenderCopy(renderer_, entry->texture, &pieceSrc_[i], &dst);
        }
    });
    if (!copy) return oneByOne();
    Blit(copy->texture, &copy->coverage, SDL_Rect{0, 0, box.w, box.h},
         SDL_FRect{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                   static_cast<float>(box.h)},
         Color(1, 1, 1, color.a), 0);
}

void RenderTarget::DrawSpriteGlow(const Quad& q, const Sprite* sprite, Color color) {
    if (!sprite || sprite->missing()) return;
    adding_ = true;
    DrawSprite(q, sprite, color);
    adding_ = false;
}

bool RenderTarget::IsAxisAligned(const Quad& q) {
    constexpr float e = 1e-3f;
    return std::fabs(q[0].x - q[1].x) < e && std::fabs(q[3].x - q[2].x) < e &&
           std::fabs(q[0].y - q[3].y) < e && std::fabs(q[1].y - q[2].y) < e;
}

// Upright pictures are most of a frame (nearly all of the UI); a scaled copy is the software
// renderer's fast path, several times quicker than textured triangles.
void RenderTarget::DrawUpright(const Quad& q, SDL_Texture* texture, Vec2 textureSize, Color color, Rect uv,
                               const Coverage* coverage) {
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return;
    float x0 = q[0].x, x1 = q[3].x, y0 = q[0].y, y1 = q[1].y;
    Rect area{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    // Whole pixels, edge by edge: the software renderer cuts a rect's position and size down
    // separately, which leaves a pixel's gap between the pieces of a sliced picture.
    SDL_FRect dst = ToSdlRect(area);
    const float left = std::round(dst.x), top = std::round(dst.y);
    dst = SDL_FRect{left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
    SDL_Rect src{static_cast<int>(std::lround(uv.x * textureSize.x)),
                 static_cast<int>(std::lround((1 - uv.yMax()) * textureSize.y)),
                 static_cast<int>(std::lround(uv.width * textureSize.x)),
                 static_cast<int>(std::lround(uv.height * textureSize.y))};
    // A whole picture drawn within a pixel of its texture's size is drawn at that size: the
    // software renderer then copies it straight instead of scaling every pixel. (Not a part of
    // one: the pieces of a sliced picture must keep meeting.)
    const bool whole = uv.x <= 0 && uv.y <= 0 && uv.width >= 1 && uv.height >= 1;
    if (whole && std::fabs(dst.w - static_cast<float>(src.w)) <= 1 &&
        std::fabs(dst.h - static_cast<float>(src.h)) <= 1) {
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
    }
    const int flip = (x1 < x0 ? SDL_FLIP_HORIZONTAL : 0) | (y1 < y0 ? SDL_FLIP_VERTICAL : 0);
    Blit(texture, coverage, src, dst, color, flip);
}

void RenderTarget::Blit(SDL_Texture* texture, const Coverage* coverage, const SDL_Rect& src,
                        const SDL_FRect& dst, Color color, int flip) {
    const std::uint8_t alpha = Byte(color.a);
    SetColorMod(texture, RgbOf(color));
    SDL_SetTextureAlphaMod(texture, alpha);
    const bool full = !adding_ && alpha == 255 && flip == 0;
    // A large picture drawn straight at its own size goes square by square.
    if (full && coverage && !coverage->tiles.empty() && src.x == 0 && src.y == 0 &&
        src.w == coverage->width && src.h == coverage->height && dst.w == static_cast<float>(src.w) &&
        dst.h == static_cast<float>(src.h) && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
        BlitByTiles(texture, *coverage, static_cast<int>(dst.x), static_cast<int>(dst.y));
        return;
    }
    // An opaque picture drawn at full alpha covers what is below: copied, not blended.
    SDL_SetTextureBlendMode(texture, adding_                               ? SDL_BLENDMODE_ADD
                                     : full && coverage && coverage->solid ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderTarget::BlitByTiles(SDL_Texture* texture, const Coverage& c, int left, int top) {
    SDL_Rect view = ClipInPixels();
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&view, &whole, &view)) return;
    constexpr int T = Coverage::kTile;
    const int c0 = std::max(0, FloorDiv(view.x - left, T));
    const int c1 = std::min(c.columns, FloorDiv(view.x + view.w - left - 1, T) + 1);
    const int r0 = std::max(0, FloorDiv(view.y - top, T));
    const int r1 = std::min(c.rows, FloorDiv(view.y + view.h - top - 1, T) + 1);
    for (int r = r0; r < r1; ++r) {
        const std::uint8_t* row = c.tiles.data() + static_cast<std::size_t>(r) * c.columns;
        const int y = r * T, h = std::min(T, c.height - y);
        // Squares of one kind side by side go as one copy.
        for (int column = c0; column < c1;) {
            const std::uint8_t kind = row[column];
            int end = column + 1;
            while (end < c1 && row[end] == kind) ++end;
            if (kind != Coverage::kClear) {
                const int x = column * T, w = std::min(end * T, c.width) - x;
                const SDL_Rect src{x, y, w, h}, dst{left + x, top + y, w, h};
                SDL_SetTextureBlendMode(texture,
                                        kind == Coverage::kSolid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            }
            column = end;
        }
    }
}

void RenderTarget::DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices,
                            const Sprite* sprite) {
    if (vertices.empty() || indices.empty()) return;
    const SpriteTexture* entry = nullptr;
    if (sprite && !sprite->missing()) {
        entry = TextureFor(*sprite, static_cast<float>(height_) / Sprite::kReferenceScreenHeight);
        if (!entry) return;
    }
    const int count = static_cast<int>(vertices.size()), indexCount = static_cast<int>(indices.size());
    if (entry && SubmitFromCopy(const_cast<SpriteTexture&>(*entry), vertices.data(), count, indices.data(),
                                indexCount))
        return;
    Submit(entry ? entry->texture : nullptr, vertices.data(), count, indices.data(), indexCount);
}

namespace {

// A white rounded rect of w x h pixels, its corners of radius r smoothed over one pixel.
Bitmap RoundedMask(int w, int h, float r) {
    Bitmap mask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({r - px, px - (static_cast<float>(w) - r), 0.0f});
            const float dy = std::max({r - py, py - (static_cast<float>(h) - r), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - r;
            mask.SetPixel(x, y, Color32{255, 255, 255, Byte(0.5f - outside)});
        }
    return mask;
}

}  // namespace

RenderTarget::TextTexture* RenderTarget::PlaceholderFor(int width, int height) {
    const auto key = std::pair{width, height};
    auto it = placeholders_.find(key);
    if (it == placeholders_.end()) {
        TextTexture made;
        made.texture = MakeTexture(
            "placeholder", RoundedMask(width, height, static_cast<float>(std::min(width, height)) * 0.18f),
            nullptr);
        made.width = width;
        made.height = height;
        it = placeholders_.emplace(key, made).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void RenderTarget::DrawPlaceholder(const Quad& q, std::string_view name, Color tint) {
    float w = Vec2::Distance(q[0], q[3]), h = Vec2::Distance(q[0], q[1]);
    if (w <= 0 || h <= 0) return;
    Color fill = Multiply(Sprite::PlaceholderColor(name), tint);
    const int pixelsWide = static_cast<int>(std::lround(w)), pixelsHigh = static_cast<int>(std::lround(h));
    constexpr int kLargestSide = 4096;
    if (IsAxisAligned(q) && pixelsWide > 0 && pixelsHigh > 0 && pixelsWide <= kLargestSide &&
        pixelsHigh <= kLargestSide) {
        // Upright, as nearly all are: the rounded box is drawn once for its size and copied after.
        if (TextTexture* box = PlaceholderFor(pixelsWide, pixelsHigh)) DrawTexture(q, *box, fill);
    } else {
        DrawRoundedFan(q, w, h, fill);
    }

    if (name.empty()) return;
    // Readable on a thin bar too: 14 px unless the box itself is smaller.
    int pixelSize = std::clamp(static_cast<int>(h * 0.45f), std::min(14, static_cast<int>(h)), 28);
    TTF_Font* font = FontLibrary::Instance().FontFor(FontLibrary::kDefaultFace, pixelSize, false, false, 'A');
    Vec2 size = MeasureLine(font, name);
    if (size.x <= 0) return;
    float fit = std::min(1.0f, w * 0.9f / size.x);
    // A small box keeps the picture's own name readable and drops its folders.
    if (auto slash = name.rfind('/');
        fit < 0.7f && slash != std::string_view::npos && slash + 1 < name.size()) {
        name = name.substr(slash + 1);
        size = MeasureLine(font, name);
        fit = std::min(1.0f, w * 0.9f / size.x);
    }
    float lu = size.x * fit / w * 0.5f, lv = size.y * fit / h * 0.5f;
    Quad label{QuadPoint(q, 0.5f - lu, 0.5f - lv), QuadPoint(q, 0.5f - lu, 0.5f + lv),
               QuadPoint(q, 0.5f + lu, 0.5f + lv), QuadPoint(q, 0.5f + lu, 0.5f - lv)};
    DrawLine(label, font, name, Color(0.15f, 0.15f, 0.2f, tint.a));
}

void RenderTarget::DrawRoundedFan(const Quad& q, float w, float h, Color fill) {
    float radius = std::min(w, h) * 0.18f;
    float ru = radius / w, rv = radius / h;
    constexpr int kArc = 6;
    constexpr float kPi = 3.14159265f;
    // A fan from the middle round the four rounded corners.
    shape_.clear();
    indices_.clear();
    shape_.push_back({QuadPoint(q, 0.5f, 0.5f), fill, {}});
    const Vec2 centres[4] = {{1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}, {1 - ru, rv}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= kArc; ++s) {
            float a = (static_cast<float>(c) + static_cast<float>(s) / kArc) * kPi * 0.5f;
            Vec2 uv{centres[c].x + std::cos(a) * ru, centres[c].y + std::sin(a) * rv};
            shape_.push_back({QuadPoint(q, uv.x, uv.y), fill, {}});
        }
    int rim = static_cast<int>(shape_.size()) - 1;
    for (int i = 0; i < rim; ++i) {
        indices_.push_back(0);
        indices_.push_back(1 + i);
        indices_.push_back(1 + (i + 1) % rim);
    }
    Submit(nullptr, shape_.data(), static_cast<int>(shape_.size()), indices_.data(),
           static_cast<int>(indices_.size()));
}

RenderTarget::TextTexture RenderTarget::Upload(SDL_Surface* surface) {
    TextTexture entry;
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

RenderTarget::TextTexture* RenderTarget::LineFor(TTF_Font* font, std::string_view utf8) {
    if (!font || utf8.empty()) return nullptr;
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(font));
    key += '|';
    key += utf8;
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        std::string text(utf8);
        it = lines_
                 .emplace(std::move(key),
                          Upload(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})))
                 .first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

RenderTarget::TextTexture* RenderTarget::GlyphFor(TTF_Font* font, char32_t code) {
    if (!font) return nullptr;
    GlyphKey key{font, code};
    auto it = glyphs_.find(key);
    if (it == glyphs_.end())
        it = glyphs_.emplace(key, Upload(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}))).first;
    it->second.lastFrame = frame_;
    return &it->second;
}

void RenderTarget::DrawTexture(const Quad& q, const TextTexture& t, Color color) {
    SDL_Texture* texture = t.texture;
    if (!texture) return;
    if (IsAxisAligned(q)) {
        DrawUpright(q, texture, {static_cast<float>(t.width), static_cast<float>(t.height)}, color,
                    {0, 0, 1, 1}, nullptr);
        return;
    }
    Vertex v[4] = {
        {q[0], color, {0, 0}}, {q[1], color, {0, 1}}, {q[2], color, {1, 1}}, {q[3], color, {1, 0}}};
    Submit(texture, v, 4, kQuadIndices, 6);
}

Vec2 RenderTarget::MeasureLine(TTF_Font* font, std::string_view utf8) {
    TextTexture* t = LineFor(font, utf8);
    return t ? Vec2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vec2{};
}

void RenderTarget::DrawLine(const Quad& q, TTF_Font* font, std::string_view utf8, Color color) {
    if (TextTexture* t = LineFor(font, utf8)) DrawTexture(q, *t, color);
}

Vec2 RenderTarget::MeasureGlyph(TTF_Font* font, char32_t code) {
    TextTexture* t = GlyphFor(font, code);
    return t ? Vec2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vec2{};
}

void RenderTarget::DrawGlyph(const Quad& q, TTF_Font* font, char32_t code, Color color) {
    if (TextTexture* t = GlyphFor(font, code)) DrawTexture(q, *t, color);
}

}  // namespace engine
