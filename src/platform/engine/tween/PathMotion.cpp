/*
 * Turns the waypoints into a chain of short straight pieces once, in Begin(), and afterwards
 * answers At() by looking up a distance along it. Begin() takes the points between waypoints from
 * CurvePoint() and fills samples_ and lengths_ in step, so that the same index in both describes
 * the same point. At() and Length() read only those lists, so they depend on Begin() having run.
 */
#include "platform/engine/tween/PathMotion.h"

#include <algorithm>

namespace engine {

PathMotion::PathMotion(std::vector<Vec3> waypoints, PathType type, bool closed, int resolution)
    : waypoints_(std::move(waypoints)), type_(type), closed_(closed), resolution_(std::max(1, resolution)) {}

// A Catmull-Rom curve unless the type is Linear: u 0 gives p1 and u 1 gives p2, while p0 and p3
// only shape the bend between them.
Vec3 PathMotion::CurvePoint(const std::vector<Vec3>& points, std::size_t segment, float u) const {
    const Vec3& p1 = points[segment];
    const Vec3& p2 = points[segment + 1];
    if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, u);
    const std::size_t last = points.size() - 1;
    // Open ends continue the first and last segments straight; a closed path wraps round (its
    // last point repeats the first).
    Vec3 p0 = segment > 0 ? points[segment - 1] : (closed_ ? points[last - 1] : p1 * 2 - p2);
    Vec3 p3 = segment + 2 <= last ? points[segment + 2] : (closed_ ? points[1] : p2 * 2 - p1);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

void PathMotion::Begin(const Vec3& current, bool relative) {
    std::vector<Vec3> points{current};
    // Relative waypoints are all measured from the start, not from one another: from x 5, offsets
    // 1 and 3 give 6 and 8.
    for (const Vec3& w : waypoints_) points.push_back(relative ? current + w : w);
    if (closed_) points.push_back(current);

    samples_.assign(1, current);
    lengths_.assign(1, 0.0f);
    const int steps = type_ == PathType::Linear ? 1 : resolution_;
    for (std::size_t s = 0; s + 1 < points.size(); ++s)
        for (int i = 1; i <= steps; ++i) {
            // The last sample of a segment is its end point exactly, so the path ends on its waypoint.
            Vec3 p = i == steps ? points[s + 1] : CurvePoint(points, s, static_cast<float>(i) / steps);
            lengths_.push_back(lengths_.back() + Vec3::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
}

Vec3 PathMotion::At(float e, int loop, bool incremental) const {
    if (samples_.size() < 2) return samples_.empty() ? Vec3{} : samples_.front();
    Vec3 offset = incremental ? (samples_.back() - samples_.front()) * static_cast<float>(loop) : Vec3{};
    float total = lengths_.back();
    if (total <= 0) return samples_.back() + offset;
    float distance = std::clamp(e, 0.0f, 1.0f) * total;
    // With lengths 0, 2, 6 and e 0.5, distance is 3, i is 2 and u is 0.25. Entry 0 is left out of
    // the search so that i - 1 exists at distance 0.
    auto next = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    if (next == lengths_.end()) return samples_.back() + offset;
    std::size_t i = static_cast<std::size_t>(next - lengths_.begin());
    float piece = lengths_[i] - lengths_[i - 1];
    float u = piece > 0 ? (distance - lengths_[i - 1]) / piece : 1.0f;
    return Vec3::Lerp(samples_[i - 1], samples_[i], u) + offset;
}

}  // namespace engine
