#include "platform/engine/render/CanvasRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FontLibrary.h"

namespace engine {
namespace {

bool SameColor(const std::vector<UiVertex>& v) {
    for (const UiVertex& x : v)
        if (!(x.color == v[0].color)) return false;
    return true;
}

// A mesh made of whole quads, one after another (as AddQuad makes them: a sliced or tiled image).
bool IsQuads(const std::vector<UiVertex>& v, const std::vector<std::uint32_t>& i) {
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
    if (v.empty() || v.size() % 4 != 0 || i.size() != v.size() / 4 * 6) return false;
    for (std::size_t k = 0; k < i.size(); ++k)
        if (i[k] != kQuad[k % 6] + static_cast<std::uint32_t>(k / 6 * 4)) return false;
    return true;
}

// A quad turned a quarter (or three) on screen: it fills an upright rectangle, its picture on its
// side. SDL's software renderer copies a two-triangle rectangle as an upright picture and loses
// the turn, so such a quad is drawn as four triangles about its middle.
bool QuarterTurned(const Quad& q) {
    constexpr float e = 1e-3f;
    return std::fabs(q[0].y - q[1].y) < e && std::fabs(q[2].y - q[3].y) < e &&
           std::fabs(q[0].x - q[3].x) < e && std::fabs(q[1].x - q[2].x) < e &&
           std::fabs(q[0].x - q[1].x) >= e;
}

}  // namespace

Vec2 CanvasRenderer::Mapping::operator()(Vec2 p) const {
    return camera ? camera->WorldToScreenPoint(p).xy() : p;
}

void CanvasRenderer::Draw(const DrawList& list, RenderTarget& target, std::size_t first) {
    copies_.NextFrame();
    // The pictures not drawn yet are drawn first, all together; then the frame.
    Walk(list, first, target, true);
    target.DrawPrepared();
    Walk(list, first, target, false);
}

std::size_t CanvasRenderer::FirstSeen(const DrawList& list, const RenderTarget& target) {
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    constexpr float kOpaque = 254.5f / 255;  // drawn at full alpha
    for (std::size_t i = list.size(); i-- > 0;) {
        const DrawItem& item = list[i];
        const auto& v = item.vertices;
        if (!item.object || item.kind != DrawItem::Kind::Mesh || item.worldSpace || item.clipped ||
            item.hasMaterial || item.color.a < kOpaque || v.size() != 4 || !IsQuads(v, item.indices) ||
            !SameColor(v) || v[0].color.a < kOpaque)
            continue;
        // One upright quad over the whole screen, in a plain colour or a picture with no see-through pixel.
        const Vec2 lo = v[0].position, hi = v[2].position;
        const bool upright = v[1].position.x == lo.x && v[1].position.y == hi.y && v[3].position.x == hi.x &&
                             v[3].position.y == lo.y;
        // (Layout arithmetic leaves edges a hair off the screen's; the renderer puts those on it.)
        constexpr float kHair = 0.02f;
        if (!upright || lo.x > kHair || lo.y > kHair || hi.x < w - kHair || hi.y < h - kHair) continue;
        const bool wholePicture = v[0].uv.x <= 0 && v[0].uv.y <= 0 && v[2].uv.x >= 1 && v[2].uv.y >= 1;
        if (!item.sprite || (wholePicture && target.IsSolid(*item.sprite))) return i;
    }
    return 0;
}

void CanvasRenderer::Walk(const DrawList& list, std::size_t first, RenderTarget& target, bool preparing) {
    const Camera* main = nullptr;
    bool lookedForCamera = false;
    for (std::size_t i = first; i < list.size(); ++i) {
        const DrawItem& item = list[i];
        if (!item.object) continue;
        Mapping map;
        if (item.worldSpace) {
            if (!lookedForCamera) {
                main = Camera::main();
                lookedForCamera = true;
            }
            if (!main) continue;  // nothing sees a world-space canvas without a camera
            map.camera = main;
        }
        if (preparing) {
            if (item.kind != DrawItem::Kind::Text) DrawMesh(item, map, target, true);
            continue;
        }
        if (item.clipped) {
            Vec2 a = map(item.clip.min()), b = map(item.clip.max());
            target.SetClip(
                Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        } else {
            target.SetClip(std::nullopt);
        }
        if (item.kind == DrawItem::Kind::Text)
            DrawText(item, map, target);
        else
            DrawMesh(item, map, target, false);
    }
    if (!preparing) target.SetClip(std::nullopt);
}

void CanvasRenderer::DrawMesh(const DrawItem& item, const Mapping& map, RenderTarget& target,
                              bool preparing) {
    // The material effects the UI draws change the picture's colours (a turn of its hues, greys, a
    // shine's bright band): drawn from a copy made once (for a shine, once a step).
    const ColorTransform transform = item.hasMaterial ? ColorTransform::Of(item.material) : ColorTransform{};
    const Sprite* sprite = copies_.Get(item.sprite, transform);
    const auto& v = item.vertices;
    if (sprite && sprite->missing()) {
        if (preparing) return;
        // The placeholder covers what the picture would: for a filled image, only the filled part.
        Quad q{map(item.corners[0]), map(item.corners[1]), map(item.corners[2]), map(item.corners[3])};
        if (!v.empty()) {
            Vec2 lo = v[0].position, hi = v[0].position;
            for (const UiVertex& x : v) {
                lo = {std::min(lo.x, x.position.x), std::min(lo.y, x.position.y)};
                hi = {std::max(hi.x, x.position.x), std::max(hi.y, x.position.y)};
            }
            q = Quad{map(lo), map({lo.x, hi.y}), map(hi), map({hi.x, lo.y})};
        }
        target.DrawPlaceholder(q, sprite->name, transform.Tint(item.color));
        return;
    }
    if (v.empty() || item.indices.empty()) return;
    // Most UI is plain quads, alone or as the pieces of a sliced image: drawn one picture (or one
    // part of it) at a time they take the renderer's fast path, where triangles are its slowest.
    if (IsQuads(v, item.indices) && SameColor(v)) {
        quads_.clear();
        uvs_.clear();
        for (std::size_t b = 0; b < v.size(); b += 4) {
            quads_.push_back(Quad{map(v[b].position), map(v[b + 1].position), map(v[b + 2].position),
                                  map(v[b + 3].position)});
            uvs_.push_back(Rect{v[b].uv.x, v[b].uv.y, v[b + 2].uv.x - v[b].uv.x, v[b + 2].uv.y - v[b].uv.y});
        }
        if (preparing) {
            for (std::size_t i = 0; i < quads_.size(); ++i) target.PrepareSprite(quads_[i], sprite, uvs_[i]);
        } else if (QuarterTurned(quads_[0])) {
            // Each quad (a whole picture, or each piece of a sliced one) as four triangles.
            const Color tint = transform.Tint(v[0].color);
            vertices_.clear();
            indices_.clear();
            for (std::size_t b = 0; b < v.size(); b += 4) {
                const Quad& q = quads_[b / 4];
                const int first = static_cast<int>(vertices_.size());
                Vec2 middle{}, middleUv{};
                for (int k = 0; k < 4; ++k) {
                    vertices_.push_back({q[k], tint, v[b + k].uv});
                    middle = middle + q[k] * 0.25f;
                    middleUv = middleUv + v[b + k].uv * 0.25f;
                }
                vertices_.push_back({middle, tint, middleUv});
                for (int k = 0; k < 4; ++k)
                    indices_.insert(indices_.end(), {first + 4, first + k, first + (k + 1) % 4});
            }
            target.DrawMesh(vertices_, indices_, sprite);
        } else if (quads_.size() == 1) {
            target.DrawSprite(quads_[0], sprite, transform.Tint(v[0].color), uvs_[0]);
        } else {
            target.DrawPieces(quads_, uvs_, sprite, transform.Tint(v[0].color));
        }
        return;
    }
    if (preparing) {
        target.PrepareMesh(sprite);
        return;
    }
    vertices_.clear();
    for (const UiVertex& x : v) vertices_.push_back({map(x.position), transform.Tint(x.color), x.uv});
    indices_.assign(item.indices.begin(), item.indices.end());
    target.DrawMesh(vertices_, indices_, sprite);
}

void CanvasRenderer::DrawText(const DrawItem& item, const Mapping& map, RenderTarget& target) {
    const std::string& face = item.font.empty() ? std::string(FontLibrary::kDefaultFaceName) : item.font;
    FontLibrary& fonts = FontLibrary::Instance();
    const ColorTransform transform = item.hasMaterial ? ColorTransform::Of(item.material) : ColorTransform{};
    for (const TextGlyph& g : item.glyphs) {
        if (!g.visible || g.code == ' ' || g.code == '\n' || g.code == '\t') continue;
        // The glyph's box in the text's local space (y up), turned about its baseline's left end.
        float left = 0, right = 0, top = 0, bottom = 0;
        const Sprite* icon = nullptr;
        TTF_Font* font = nullptr;
        if (g.sprite >= 0) {
            if (g.sprite >= static_cast<int>(item.glyphSprites.size()) || !item.glyphSprites[g.sprite])
                continue;
            icon = copies_.Get(item.glyphSprites[g.sprite], transform);
            right = g.advance;
            top = g.ascent;
            bottom = -g.descent;
        } else {
            font = fonts.FontFor(face, static_cast<int>(std::lround(g.pixelSize)), g.bold, g.italic, g.code);
            Vec2 size = g.cluster >= 0 ? target.MeasureLine(font, fonts.ClusterText(g.cluster))
                                       : target.MeasureGlyph(font, g.code);
            if (size.x <= 0) continue;
            right = size.x;
            top = g.ascent;
            bottom = g.ascent - size.y;
        }
        auto corner = [&](float x, float y) {
            Vec2 local = g.position + math::Rotate({x, y}, g.rotation);
            return map(item.ToWorld(local));
        };
        Quad q{corner(left, bottom), corner(left, top), corner(right, top), corner(right, bottom)};
        const Color color = transform.Tint(g.color);
        if (icon)
            target.DrawSprite(q, icon, Color::white().WithAlpha(color.a));
        else if (g.cluster >= 0)
            target.DrawLine(q, font, fonts.ClusterText(g.cluster), color);
        else
            target.DrawGlyph(q, font, g.code, color);
    }
}

}  // namespace engine
