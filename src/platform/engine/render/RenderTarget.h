#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// A point of a mesh in screen coordinates (origin bottom-left, y up), with its colour and texture
// coordinates (0..1, v up).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Four corners in screen coordinates, in the order bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

// What a frame is drawn into: an SDL 2D renderer (the window's, or a software one on a surface),
// with the textures made for it. Coordinates are screen points, origin bottom-left, y up.
class RenderTarget {
public:
    RenderTarget(SDL_Renderer* renderer, int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Where a software renderer's frame is (its window's or off-screen surface): large see-through
    // fills are then blended straight into its pixels.
    void SetFramePixels(std::function<SDL_Surface*()> surface) { framePixels_ = std::move(surface); }

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);
    SDL_Renderer* sdl() const { return renderer_; }

    // Starts a frame: forgets text drawn long ago.
    void BeginFrame();
    void Clear(Color color);
    // Later drawing stays inside this screen rect; nullopt: the whole target.
    void SetClip(std::optional<Rect> rect);

    void FillRect(const Rect& rect, Color color);
    // A textured quad; a null sprite fills with the colour. Missing pictures draw their placeholder.
    void DrawSprite(const Quad& corners, const Sprite* sprite, Color color, Rect uv = {0, 0, 1, 1});
    // The pieces of one picture side by side in one colour (a sliced or tiled image): each quad
    // with its part of the picture.
    void DrawPieces(std::span<const Quad> corners, std::span<const Rect> uvs, const Sprite* sprite,
                    Color color);
    // The sprite again, added onto what is there (its colours times `color` brighten it): a glow.
    void DrawSpriteGlow(const Quad& corners, const Sprite* sprite, Color color);
    void DrawMesh(std::span<const Vertex> vertices, std::span<const int> indices, const Sprite* sprite);
    // Before a frame: pictures that DrawSprite or DrawMesh would draw (rasterize) first are noted,
    // then DrawPrepared draws them all at once, side by side, so a new screen's first frame does
    // not wait for each in turn.
    void PrepareSprite(const Quad& corners, const Sprite* sprite, Rect uv = {0, 0, 1, 1});
    void PrepareMesh(const Sprite* sprite);
    void DrawPrepared();
    // The picture has been drawn here and none of its pixels is see-through.
    bool IsSolid(const Sprite& sprite) const;
    // A rounded rect in the sprite's placeholder colour with its name on it.
    void DrawPlaceholder(const Quad& corners, std::string_view name, Color tint);

    // Text is drawn white and tinted by `color`, stretched over the quad. Sizes are in points.
    void DrawLine(const Quad& corners, TTF_Font* font, std::string_view utf8, Color color);
    Vec2 MeasureLine(TTF_Font* font, std::string_view utf8);
    void DrawGlyph(const Quad& corners, TTF_Font* font, char32_t code, Color color);
    Vec2 MeasureGlyph(TTF_Font* font, char32_t code);

    // Which squares of a picture are see-through. Drawn straight at full strength, its solid
    // squares are copied and its clear ones left out; only the rest is blended pixel by pixel.
    struct Coverage {
        enum Kind : std::uint8_t { kClear, kSolid, kMixed };
        static constexpr int kTile = 64;
        bool solid = false;  // every pixel opaque
        int width = 0, height = 0;
        int columns = 0, rows = 0;
        std::vector<std::uint8_t> tiles;  // row by row from the top; empty for a small picture
        // Of pixels whose alpha is each 32-bit pixel's top byte (ARGB8888, or RGBA32 in memory).
        static Coverage Of(const std::uint8_t* pixels, int pitch, int width, int height);
    };

private:
    // The texture (or pieces of it, put together) made once at the size and in the colour it keeps
    // being drawn at, so the software renderer copies it straight instead of scaling and tinting
    // every pixel in every frame.
    struct SizedCopy {
        int width = 0, height = 0;
        std::uint32_t rgb = 0xFFFFFF;    // the colour it is tinted with
        std::size_t pieces = 0;          // 0 for the whole texture; else which pieces make it
        SDL_Texture* texture = nullptr;  // null until asked for in two frames running
        bool failed = false;             // cannot be made: drawn the slow way
        Coverage coverage;
        int firstFrame = 0, lastFrame = 0;
    };
    struct SpriteTexture {
        SpriteRef keep;  // the texture is only valid while its sprite lives
        SDL_Texture* texture = nullptr;
        Vec2 size;          // the texture's pixels
        float scale = 1;    // a vector picture's: the scale it was drawn at
        Coverage coverage;  // a solid texture drawn at full alpha needs no blending
        std::vector<SizedCopy> sized;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastFrame = 0;
    };

    static bool IsAxisAligned(const Quad& q);
    void DrawUpright(const Quad& q, SDL_Texture* texture, Vec2 textureSize, Color color, Rect uv,
                     const Coverage* coverage);
    // Copies src of the texture onto dst (target pixels), blended as its coverage allows.
    void Blit(SDL_Texture* texture, const Coverage* coverage, const SDL_Rect& src, const SDL_FRect& dst,
              Color color, int flip);
    // A picture drawn at its own size, untinted and at full strength, square by square.
    void BlitByTiles(SDL_Texture* texture, const Coverage& coverage, int left, int top);
    // A see-through fill of the frame itself, blended in its pixels; false when it cannot be.
    bool BlendIntoFrame(const SDL_FRect& rect, Color color);
    // The clip in target pixels (y down), or the whole target.
    SDL_Rect ClipInPixels() const;
    SDL_Texture* MakeTexture(const std::string& name, const Bitmap& pixels, Coverage* coverage);
    // A copy of the whole texture at the size the quad covers and in the colour, when the software
    // renderer would otherwise scale or tint it in every frame; null to draw the texture itself.
    const SizedCopy* SizedCopyFor(SpriteTexture& entry, const Quad& q, Color color);
    // The copy of this size, colour and pieces, once asked for in two frames running; `draw` puts
    // its pixels into it (the copy is then the render target, cleared). Its coverage is `known`,
    // or read back from it when it is large. When `mayMake` says no, that copy is not made (nor
    // asked again for a while).
    template <class Draw>
    const SizedCopy* CopyFor(SpriteTexture& entry, int width, int height, std::uint32_t rgb,
                             std::size_t pieces, const Coverage* known, Draw&& draw,
                             const std::function<bool()>& mayMake = {});
    static void DropSizedCopies(SpriteTexture& entry);
    // The sprite's texture; a vector picture is drawn (again) when `scale` (its on-screen pixels
    // per picture pixel) asks for more than it was drawn at. Null when nothing can be shown.
    const SpriteTexture* TextureFor(const Sprite& sprite, float scale);
    // The scale a vector picture is to be drawn (again) at for `scale`; 0 when its texture serves.
    float DrawingScale(const Sprite& sprite, float scale) const;
    // The texture of what was drawn of the sprite at `drawnAt` (a bitmap sprite: its pixels).
    const SpriteTexture* Store(const Sprite& sprite, float drawnAt, const Bitmap& drawn);
    void Prepare(const Sprite& sprite, float scale);
    // The scale a vector picture is wanted at when drawn into this quad.
    float VectorScale(const Sprite& sprite, const Quad& q, Rect uv) const;
    struct GlyphKey {
        const TTF_Font* font;
        char32_t code;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<const void*>()(k.font) * 31u + static_cast<std::size_t>(k.code);
        }
    };

    TextTexture* LineFor(TTF_Font* font, std::string_view utf8);
    // The white rounded box of this many pixels that placeholders are tinted from.
    TextTexture* PlaceholderFor(int width, int height);
    // A sheet of this colour the size of the target, for large see-through fills.
    SDL_Texture* SheetOf(Color color);
    void DropSheets();
    // A rounded box as triangles, for a turned placeholder.
    void DrawRoundedFan(const Quad& q, float w, float h, Color fill);
    TextTexture* GlyphFor(TTF_Font* font, char32_t code);
    TextTexture Upload(SDL_Surface* surface);
    void DrawTexture(const Quad& q, const TextTexture& t, Color color);
    void Submit(SDL_Texture* texture, const Vertex* vertices, int count, const int* indices, int indexCount);
    // The triangles drawn from a copy of them made once, on the software renderer; false when
    // they are to be drawn as they are.
    bool SubmitFromCopy(SpriteTexture& entry, const Vertex* vertices, int count, const int* indices,
                        int indexCount);
    SDL_Vertex ToSdl(const Vertex& v) const;
    // A rect in screen points (y up) as SDL's (y down), edges put on the pixel grid when a hair off.
    SDL_FRect ToSdlRect(const Rect& rect) const;

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer: scaling costs every frame
    std::function<SDL_Surface*()> framePixels_;
    int width_, height_;
    int frame_ = 0;
    std::optional<Rect> clip_;
    bool adding_ = false;  // DrawSpriteGlow: added, not blended
    std::unordered_map<const Sprite*, SpriteTexture> sprites_;
    std::unordered_map<std::string, TextTexture> lines_;
    std::unordered_map<GlyphKey, TextTexture, GlyphKeyHash> glyphs_;
    std::map<std::pair<int, int>, TextTexture> placeholders_;
    std::unordered_map<std::uint32_t, TextTexture> sheets_;  // by colour (0xRRGGBB)
    SpriteTexture oneOff_;
    std::vector<std::pair<SpriteRef, float>> prepared_;  // pictures to draw, at their scales
    std::vector<SDL_Vertex> scratch_;
    std::vector<std::uint8_t> converted_;  // a picture's pixels as its texture takes them
    std::vector<Vertex> shape_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> pieceDst_, pieceSrc_;
    std::vector<std::uint8_t> readBack_;
};

// A point inside a quad at (u, v) in 0..1 from its bottom-left corner.
inline Vec2 QuadPoint(const Quad& q, float u, float v) {
    Vec2 bottom = Vec2::Lerp(q[0], q[3], u);
    Vec2 top = Vec2::Lerp(q[1], q[2], u);
    return Vec2::Lerp(bottom, top, v);
}

inline Quad QuadOf(const Rect& r) {
    return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
            Vec2{r.xMax(), r.yMin()}};
}

}  // namespace engine
