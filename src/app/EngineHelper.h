#pragma once

namespace Nilo::EngineHelper {

// Into [0, 360).
float WrapDeg(float degrees);
// Facing right: the wrapped angle is above 270 or at most 90.
bool CheckDirectionRightByDeg(float degrees);

}  // namespace Nilo::EngineHelper
