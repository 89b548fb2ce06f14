/*
 * Turns a sprite and a rect into quads or a triangle fan in a draw item. Populate picks the rect,
 * shrunk to the sprite's proportions if asked, and passes it to the routine for the image type.
 * Each routine cuts positions and texture coordinates together, so a partial fill reveals part of
 * the picture instead of squeezing it. Local y grows upwards, and angles run counterclockwise from
 * the right.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
namespace {

// Position within the rect as a fraction of its size; an empty side gives 0 instead of a division
// by zero.
Vec2 UvOf(Vec2 p, Rect r) {
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
}

void AddVertex(DrawItem& item, Vec2 local, Rect r, Rect uv) {
    Vec2 t = UvOf(local, r);
    item.vertices.push_back(
        {item.ToWorld(local), item.color, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}});
}

// Where a ray from `p` (inside or on the rect) leaves the rect.
Vec2 Exit(Vec2 p, Vec2 d, Rect r) {
    // On each axis only the side the ray heads for can be hit, and the nearer hit wins. Tiny
    // components and hits at the start point are ignored, so a ray from the bottom-left corner at
    // 0 degrees runs along the edge to the bottom-right corner.
    constexpr float kEps = 1e-5f;
    float t = 1e30f;
    if (std::fabs(d.x) > kEps) {
        float tx = ((d.x > 0 ? r.xMax() : r.xMin()) - p.x) / d.x;
        if (tx > kEps) t = std::min(t, tx);
    }
    if (std::fabs(d.y) > kEps) {
        float ty = ((d.y > 0 ? r.yMax() : r.yMin()) - p.y) / d.y;
        if (ty > kEps) t = std::min(t, ty);
    }
    return t >= 1e29f ? p : p + d * t;
}

}  // namespace

void Image::SetSprite(SpriteHandle sprite) {
    sprite_ = std::move(sprite);
    // The preferred size comes from the sprite, so a new one can move the layout.
    SetLayoutDirty();
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite_) return;
    // The anchors are brought together first, so that the size delta is the full size and not an
    // addition to a stretched one.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->size);
}

Rect Image::DrawRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    Vec2 pivot = rectTransform()->pivot();
    float spriteRatio = sprite_->size.x / sprite_->size.y;
    // A 200 by 100 sprite in a 100 by 100 rect is limited by width: the height becomes 50, and a
    // pivot of 0.5 moves the bottom up by 25.
    if (spriteRatio > r.width / r.height) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Populate(DrawItem& item) const {
    item.sprite = sprite_;
    Rect r = DrawRect();
    // A sliced image without a sprite or border falls through to the plain quad.
    if (type_ == Type::Sliced && sprite_ && sprite_->hasBorder()) {
        AddSliced(item, r);
    } else if (type_ == Type::Filled) {
        AddFilled(item, r);
    } else {
        item.AddQuad(
            {Vec2{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}},
            item.color);
    }
}

void Image::AddSliced(DrawItem& item, Rect r) const {
    const Sprite& s = *sprite_;
    float left = s.borderLeft, right = s.borderRight, bottom = s.borderBottom, top = s.borderTop;
    // Borders wider than the rect shrink together, as the corners would otherwise overlap.
    if (left + right > r.width && left + right > 0) {
        // Borders of 20 and 40 in a width of 30 are halved to 10 and 20.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // The texture cuts use the unshrunk borders, so a squeezed corner still shows its whole
    // artwork.
    float us[4] = {0, s.borderLeft / s.size.x, 1 - s.borderRight / s.size.x, 1};
    float vs[4] = {0, s.borderBottom / s.size.y, 1 - s.borderTop / s.size.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips slices with no area, such as those of a zero border.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            item.AddQuad({Vec2{xs[x], ys[y]}, {xs[x], ys[y + 1]}, {xs[x + 1], ys[y + 1]}, {xs[x + 1], ys[y]}},
                         item.color, Rect(us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]));
        }
}

void Image::AddFilled(DrawItem& item, Rect r) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
        AddRadial(item, r);
        return;
    }
    Rect part = r;
    Rect uv(0, 0, 1, 1);
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * fillAmount_;
        uv.width = fillAmount_;
        // Filling from the right moves both starts: a quarter of a 100 wide rect begins at 75 with
        // texture coordinate 0.75.
        if (fillOrigin_ == Right) {
            part.x = r.xMax() - part.width;
            uv.x = 1 - fillAmount_;
        }
    } else {
        part.height = r.height * fillAmount_;
        uv.height = fillAmount_;
        if (fillOrigin_ == Top) {
            part.y = r.yMax() - part.height;
            uv.y = 1 - fillAmount_;
        }
    }
    item.AddQuad({Vec2{part.xMin(), part.yMin()},
                  {part.xMin(), part.yMax()},
                  {part.xMax(), part.yMax()},
                  {part.xMax(), part.yMin()}},
                 item.color, uv);
}

// Builds a fan from the centre, the point where the first edge leaves the rect, the rect corners
// swept over, and the point of the last edge.
void Image::AddRadial(DrawItem& item, Rect r) const {
    // The fan's centre and the range of directions (degrees) that cover the rect from it.
    Vec2 centre = r.center();
    float lo = 0, hi = 360;
    // Keeps the origin within the four-entry tables below.
    int origin = std::clamp(fillOrigin_, 0, 3);
    if (fillMethod_ == FillMethod::Radial90) {
        const Vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        const float from[4] = {0, -90, 180, 90};
        centre = corners[origin];
        lo = from[origin];
        hi = lo + 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vec2 mids[4] = {
            {centre.x, r.yMin()}, {r.xMax(), centre.y}, {centre.x, r.yMax()}, {r.xMin(), centre.y}};
        const float from[4] = {0, 90, 180, -90};
        centre = mids[origin];
        lo = from[origin];
        hi = lo + 180;
    } else {
        const float from[4] = {-90, 0, 90, 180};
        lo = from[origin];
        hi = lo + 360;
    }
    float sweep = (hi - lo) * fillAmount_;
    // Clockwise fills run down from the upper angle: half of a Radial90 at the bottom left covers
    // 90 to 45 degrees.
    float start = fillClockwise_ ? hi : lo;
    float end = fillClockwise_ ? hi - sweep : lo + sweep;
    auto dir = [](float deg) { return Vec2(std::cos(deg * math::kDeg2Rad), std::sin(deg * math::kDeg2Rad)); };

    Rect uv(0, 0, 1, 1);
    // The item may already hold vertices, so the indices start from here.
    auto base = static_cast<std::uint32_t>(item.vertices.size());
    AddVertex(item, centre, r, uv);
    AddVertex(item, Exit(centre, dir(start), r), r, uv);
    // Rect corners strictly between the two edges of the wedge, in sweep order.
    float cornerAngles[4];
    Vec2 cornerPoints[4];
    int n = 0;
    const Vec2 all[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (const Vec2& c : all) {
        Vec2 d = c - centre;
        // In Radial90 the centre is itself a corner and has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        // Angles are brought into the turn starting at lo. In a square filled from the top right,
        // lo is 180 and the opposite corner's -135 becomes 225.
        float a = std::atan2(d.y, d.x) * math::kRad2Deg;
        while (a < lo - 1e-3f) a += 360;
        while (a >= lo + 360 - 1e-3f) a -= 360;
        // Corners lying on an edge of the wedge are left out, because the edge's exit point
        // already supplies them.
        bool inside =
            fillClockwise_ ? (a < start - 1e-3f && a > end + 1e-3f) : (a > start + 1e-3f && a < end - 1e-3f);
        if (inside) {
            cornerAngles[n] = a;
            cornerPoints[n++] = c;
        }
    }
    // The corners were gathered in a fixed order; the fan needs them in sweep order or its
    // triangles would overlap.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (fillClockwise_ ? cornerAngles[j] > cornerAngles[i] : cornerAngles[j] < cornerAngles[i]) {
                std::swap(cornerAngles[i], cornerAngles[j]);
                std::swap(cornerPoints[i], cornerPoints[j]);
            }
    for (int i = 0; i < n; ++i) AddVertex(item, cornerPoints[i], r, uv);
    AddVertex(item, Exit(centre, dir(end), r), r, uv);
    auto last = static_cast<std::uint32_t>(item.vertices.size());
    // Each neighbouring pair of rim points forms a triangle with the centre; a full Radial360 has
    // six rim points and five triangles.
    for (std::uint32_t i = base + 1; i + 1 < last; ++i) {
        item.indices.push_back(base);
        item.indices.push_back(i);
        item.indices.push_back(i + 1);
    }
}

}  // namespace engine
