#include "platform/engine/ui/ScratchCard.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where the line at height y crosses the capsule of points within `radius` of the segment a-b:
// the span [lo, hi], or false when it misses. The capsule is convex, so the spans of its parts
// (the two end discs and the band between them) join into one.
bool CapsuleSpan(Vec2 a, Vec2 b, float radius, float y, float& lo, float& hi) {
    bool any = false;
    auto take = [&](float x0, float x1) {
        lo = any ? std::min(lo, x0) : x0;
        hi = any ? std::max(hi, x1) : x1;
        any = true;
    };
    for (Vec2 p : {a, b}) {
        const float dy = y - p.y;
        if (std::fabs(dy) > radius) continue;
        const float dx = std::sqrt(radius * radius - dy * dy);
        take(p.x - dx, p.x + dx);
    }
    const Vec2 along = b - a;
    const float length = along.magnitude();
    if (length > 0) {
        const Vec2 side = Vec2(-along.y, along.x) * (radius / length);
        const Vec2 corners[4] = {a + side, b + side, b - side, a - side};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = corners[i], q = corners[(i + 1) % 4];
            if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) continue;
            if (p.y == q.y) {
                take(std::min(p.x, q.x), std::max(p.x, q.x));
                continue;
            }
            const float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
            take(x, x);
        }
    }
    return any;
}

}  // namespace

ScratchCard::ScratchCard() {
    SetRaycastTarget(false);
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
}

void ScratchCard::SetGrid(int columns, int rows) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    Reset();
}

void ScratchCard::SetInputEnabled(bool on) {
    inputEnabled_ = on;
    if (!on) strokeOn_ = false;
}

float ScratchCard::progress() const {
    return static_cast<float>(rubbed_) / static_cast<float>(cells_.size());
}

bool ScratchCard::IsRubbed(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
    return cells_[static_cast<std::size_t>(row * columns_ + column)] != 0;
}

void ScratchCard::Fill() {
    int fresh = static_cast<int>(cells_.size()) - rubbed_;
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{1});
    rubbed_ = static_cast<int>(cells_.size());
    AfterRub(fresh);
}

void ScratchCard::Reset() {
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    rubbed_ = 0;
    scratched_ = false;
    completed_ = false;
    strokeOn_ = false;
}

bool ScratchCard::RubCell(int column, int row) {
    std::uint8_t& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
    if (cell) return false;
    cell = 1;
    ++rubbed_;
    return true;
}

int ScratchCard::Stroke(Vec2 from, Vec2 to) {
    const RectTransform* rt = rectTransform();
    if (!rt) return 0;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return 0;
    const float cw = r.width / static_cast<float>(columns_), ch = r.height / static_cast<float>(rows_);
    auto columnOf = [&](float x) { return static_cast<int>(std::floor((x - r.xMin()) / cw)); };
    auto rowOf = [&](float y) { return static_cast<int>(std::floor((y - r.yMin()) / ch)); };
    auto inside = [&](int c, int w) { return c >= 0 && c < columns_ && w >= 0 && w < rows_; };

    int fresh = 0;
    bool touched = false;
    // The cells the stroke's line passes through, so even a thin brush draws an unbroken line (one
    // as wide as a cell's diagonal covers them anyway).
    const Vec2 along = to - from;
    const float length = along.magnitude();
    const float step = std::min(cw, ch) * 0.5f;
    const bool thin = brushRadius_ * brushRadius_ * 4 < cw * cw + ch * ch;
    const int samples = thin ? 1 + static_cast<int>(std::ceil(length / step)) : -1;
    for (int i = 0; i <= samples; ++i) {
        Vec2 p = from + along * (static_cast<float>(i) / static_cast<float>(samples));
        int c = columnOf(p.x), w = rowOf(p.y);
        // The top and right edges belong to the last cells.
        if (p.x == r.xMax()) c = columns_ - 1;
        if (p.y == r.yMax()) w = rows_ - 1;
        if (!inside(c, w)) continue;
        touched = true;
        fresh += RubCell(c, w) ? 1 : 0;
    }
    // The cells whose centres lie under the brush anywhere along the stroke: the stroke sweeps a
    // capsule, and each row's centre line crosses it in one span.
    const float radius = brushRadius_;
    if (radius > 0) {
        const int w0 = std::max(0, rowOf(std::min(from.y, to.y) - radius));
        const int w1 = std::min(rows_ - 1, rowOf(std::max(from.y, to.y) + radius));
        for (int w = w0; w <= w1; ++w) {
            const float cy = r.yMin() + (static_cast<float>(w) + 0.5f) * ch;
            float lo = 0, hi = 0;
            if (!CapsuleSpan(from, to, radius, cy, lo, hi)) continue;
            const int c0 = std::max(0, static_cast<int>(std::ceil((lo - r.xMin()) / cw - 0.5f)));
            const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((hi - r.xMin()) / cw - 0.5f)));
            if (c1 < c0) continue;
            touched = true;
            std::uint8_t* row = &cells_[static_cast<std::size_t>(w * columns_)];
            const int before = static_cast<int>(std::count(row + c0, row + c1 + 1, std::uint8_t{0}));
            std::fill(row + c0, row + c1 + 1, std::uint8_t{1});
            rubbed_ += before;
            fresh += before;
        }
    }
    if (!touched) return 0;
    if (!scratched_) {
        scratched_ = true;
        onScratched.Invoke();
    }
    AfterRub(fresh);
    return fresh;
}

void ScratchCard::AfterRub(int fresh) {
    if (fresh <= 0) return;
    onProgress.Invoke(progress());
    if (!completed_ && rubbed_ == static_cast<int>(cells_.size())) {
        completed_ = true;
        onCompleted.Invoke();
    }
}

bool ScratchCard::PointerToLocal(Vec2 screen, Vec2& local) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode() == RenderMode::WorldSpace) {
        const Camera* main = Camera::main();
        if (!main) return false;
        return rt->ScreenPointToLocalPoint(screen, local, [main](Vec2 p) {
            return main->ScreenToWorldPoint({p.x, p.y, 0}).xy();
        });
    }
    return rt->ScreenPointToLocalPoint(screen, local);
}

void ScratchCard::Update() {
    if (!inputEnabled_ || !Input::GetPointer()) {
        strokeOn_ = false;
        return;
    }
    Vec2 local;
    if (!PointerToLocal(Input::pointerPosition(), local)) {
        strokeOn_ = false;
        return;
    }
    // A stroke joins the pointer's last place to this one, so a fast drag leaves no gaps; a new
    // press starts afresh, and the release (still held this frame) ends the stroke. The listeners
    // may switch input off or destroy the card, so nothing is read after it.
    const Vec2 from = strokeOn_ && !Input::GetPointerDown() ? lastLocal_ : local;
    strokeOn_ = !Input::GetPointerUp();
    lastLocal_ = local;
    Stroke(from, local);
}

void ScratchCard::OnDisable() {
    strokeOn_ = false;
    Graphic::OnDisable();
}

void ScratchCard::Populate(DrawItem& item) const {
    item.sprite = sprite_;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const bool drawRubbed = mode_ == Mode::RubIn;
    const int total = static_cast<int>(cells_.size());
    if (rubbed_ == (drawRubbed ? 0 : total)) return;
    if (rubbed_ == (drawRubbed ? total : 0)) {
        item.AddQuad(
            {Vec2{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}},
            item.color);
        return;
    }
    // One quad per run of drawn cells in a row, its part of the picture mapped onto it.
    const float fc = static_cast<float>(columns_), fr = static_cast<float>(rows_);
    for (int w = 0; w < rows_; ++w) {
        const std::uint8_t* row = &cells_[static_cast<std::size_t>(w * columns_)];
        const float v0 = static_cast<float>(w) / fr, v1 = static_cast<float>(w + 1) / fr;
        const float y0 = r.yMin() + r.height * v0, y1 = r.yMin() + r.height * v1;
        int c = 0;
        while (c < columns_) {
            while (c < columns_ && (row[c] != 0) != drawRubbed) ++c;
            if (c == columns_) break;
            const int start = c;
            while (c < columns_ && (row[c] != 0) == drawRubbed) ++c;
            const float u0 = static_cast<float>(start) / fc, u1 = static_cast<float>(c) / fc;
            const float x0 = r.xMin() + r.width * u0, x1 = r.xMin() + r.width * u1;
            item.AddQuad({Vec2{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, item.color,
                         Rect{u0, v0, u1 - u0, v1 - v0});
        }
    }
}

}  // namespace engine
