#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/tween/Motion.h"
#include "platform/engine/tween/TweenEnums.h"

namespace engine {

// Along waypoints from the start position, at an even pace over the path's length (so eased
// progress is the share of the distance covered). A closed path returns to the start.
class PathMotion final : public Motion<Vec3> {
public:
    PathMotion(std::vector<Vec3> waypoints, PathType type, bool closed, int resolution = 10);

    void Begin(const Vec3& current, bool relative) override;
    Vec3 At(float e, int loop, bool incremental) const override;
    std::optional<float> Length() const override { return lengths_.empty() ? 0 : lengths_.back(); }

private:
    Vec3 CurvePoint(const std::vector<Vec3>& points, std::size_t segment, float u) const;

    std::vector<Vec3> waypoints_;
    PathType type_;
    bool closed_;
    int resolution_;
    // The path sampled into short straight pieces, with the distance to each sample.
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;
};

}  // namespace engine
