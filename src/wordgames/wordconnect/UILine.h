#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/MeshGraphic.h"

namespace WordConnect {

// A thick polyline with filled joints and round end caps, optionally smoothed by a natural cubic
// spline, in its object's local space.
class UILine : public engine::MeshGraphic {
public:
    float thickness = 14;
    int lineRoundness = 8;
    bool cubicSpline = false;
    int cubicSplinePoints = 24;
    std::vector<engine::Vec2> linePoints;

    void SetPoints(const std::vector<engine::Vec2>& points);

    // Samples of a natural cubic spline through the points, by cumulative chord length.
    static std::vector<engine::Vec2> Spline(const std::vector<engine::Vec2>& points, int samples);

private:
    void Rebuild();
    void Disc(engine::Vec2 centre, float radius, float fromAngle, float span, int triangles);
};

}  // namespace WordConnect
