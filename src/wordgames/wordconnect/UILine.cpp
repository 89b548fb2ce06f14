/*
 * Builds the triangle mesh of a thick line through a list of points. SetPoints drops repeated
 * points, may replace the rest with spline samples, and calls Rebuild, which writes a quad for
 * each segment, a disc at each joint and a half disc at each end. Thickness is the distance from
 * the centre line to an edge, so it also serves as the radius of discs and caps. Changes to the
 * public fields show only after the next SetPoints.
 */
#include "wordgames/wordconnect/UILine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WordConnect {

using engine::Vec2;

void UILine::SetPoints(const std::vector<Vec2>& points) {
    linePoints.clear();
    // Only equal neighbours are dropped; a point that comes back later stays. Equal neighbours
    // would have a chord of zero length, by which the spline divides.
    for (const Vec2& p : points)
        if (linePoints.empty() || !(linePoints.back().x == p.x && linePoints.back().y == p.y))
            linePoints.push_back(p);
    if (cubicSpline && linePoints.size() >= 3) {
        // Asks for at least one sample per point. The raised count stays in the field for later
        // calls.
        cubicSplinePoints = std::max(cubicSplinePoints, static_cast<int>(linePoints.size()));
        linePoints = Spline(linePoints, cubicSplinePoints);
    }
    Rebuild();
}

// Neighbouring points must differ, or h0, h1 or h becomes zero. Too few points or samples, or a
// path of no length, return the input unchanged.
std::vector<Vec2> UILine::Spline(const std::vector<Vec2>& points, int samples) {
    const int n = static_cast<int>(points.size());
    if (n < 3 || samples < 2) return points;
    std::vector<float> t(n, 0);
    // For (0,0), (3,0), (3,4) the chords are 3 and 4, so t is 0, 3, 7 and, once divided by the
    // total, 0, 0.43, 1.
    for (int i = 1; i < n; ++i) t[i] = t[i - 1] + Vec2::Distance(points[i], points[i - 1]);
    const float total = t[n - 1];
    if (total <= 0) return points;
    for (float& v : t) v /= total;

    // Second derivatives of the natural spline (zero at both ends), one axis at a time.
    auto solve = [&](auto coordinate) {
        std::vector<float> m(n, 0), c(n, 0), d(n, 0);
        // Forward sweep over a tridiagonal system, then back substitution. The zeros in c[0], d[0]
        // and m[n - 1] stand for the fixed ends, so the first and last rows need no special case.
        for (int i = 1; i < n - 1; ++i) {
            const float h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
            const float a = h0, b = 2 * (h0 + h1), cc = h1;
            const float r = 6 * ((coordinate(points[i + 1]) - coordinate(points[i])) / h1 -
                                 (coordinate(points[i]) - coordinate(points[i - 1])) / h0);
            const float denominator = b - a * c[i - 1];
            c[i] = cc / denominator;
            d[i] = (r - a * d[i - 1]) / denominator;
        }
        for (int i = n - 2; i >= 1; --i) m[i] = d[i] - c[i] * m[i + 1];
        return m;
    };
    const auto mx = solve([](Vec2 p) { return p.x; });
    const auto my = solve([](Vec2 p) { return p.y; });

    std::vector<Vec2> out;
    out.reserve(samples);
    for (int s = 0; s < samples; ++s) {
        const float u = static_cast<float>(s) / (samples - 1);
        // Stops at n - 2 at the latest, so u = 1 falls in the last piece and t[i + 1] stays in
        // range.
        int i = 0;
        while (i < n - 2 && u > t[i + 1]) ++i;
        const float h = t[i + 1] - t[i];
        const float a = (t[i + 1] - u) / h, b = (u - t[i]) / h;
        auto value = [&](float p0, float p1, float m0, float m1) {
            // At a given point the cubic terms vanish: u = t[i] gives a = 1, b = 0 and the value
            // p0, so the curve passes through it.
            return a * p0 + b * p1 + ((a * a * a - a) * m0 + (b * b * b - b) * m1) * h * h / 6;
        };
        out.push_back({value(points[i].x, points[i + 1].x, mx[i], mx[i + 1]),
                       value(points[i].y, points[i + 1].y, my[i], my[i + 1])});
    }
    return out;
}

void UILine::Disc(Vec2 centre, float radius, float fromAngle, float span, int triangles) {
    if (triangles <= 0) return;
    const engine::Color white = engine::Color::white();
    const auto middle = AddVertex(centre, white);
    auto previous =
        AddVertex({centre.x + radius * std::cos(fromAngle), centre.y + radius * std::sin(fromAngle)}, white);
    for (int k = 1; k <= triangles; ++k) {
        const float angle = fromAngle + span * k / triangles;
        const auto next =
            AddVertex({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, white);
        AddTriangle(middle, previous, next);
        previous = next;
    }
}

void UILine::Rebuild() {
    Clear();
    // Clear has already run, so fewer than two points leave an empty mesh.
    if (linePoints.size() < 2) return;
    const engine::Color white = engine::Color::white();  // the graphic's colour tints it
    for (std::size_t i = 0; i + 1 < linePoints.size(); ++i) {
        const Vec2 a = linePoints[i], b = linePoints[i + 1];
        const Vec2 along = b - a;
        const float length = along.magnitude();
        if (length <= 0) continue;
        // From (0,0) to (10,0) with thickness 14 the normal is (0,14), and the quad reaches from y
        // = -14 to y = 14, 28 units wide.
        const Vec2 normal{-along.y / length * thickness, along.x / length * thickness};
        const auto v0 = AddVertex(a + normal, white), v1 = AddVertex(b + normal, white);
        const auto v2 = AddVertex(b - normal, white), v3 = AddVertex(a - normal, white);
        AddTriangle(v0, v1, v2);
        AddTriangle(v0, v2, v3);
    }
    const float pi = std::numbers::pi_v<float>;
    // Joints: a round fill covers the gap on the outside of each bend.
    for (std::size_t i = 1; i + 1 < linePoints.size(); ++i)
        Disc(linePoints[i], thickness, 0, 2 * pi, std::max(lineRoundness * 2, 6));
    // Caps: half discs facing away from the line.
    auto cap = [&](Vec2 end, Vec2 inner) {
        const Vec2 out = end - inner;
        // For the front of a line running right, facing is pi and the arc goes from pi/2 to 3pi/2,
        // the left half.
        const float facing = std::atan2(out.y, out.x);
        Disc(end, thickness, facing - pi / 2, pi, lineRoundness);
    };
    cap(linePoints.front(), linePoints[1]);
    cap(linePoints.back(), linePoints[linePoints.size() - 2]);
}

}  // namespace WordConnect
