#include "app/EngineHelper.h"

#include <cmath>

namespace Nilo::EngineHelper {

float WrapDeg(float degrees) {
    // fmod keeps the dividend's sign, so the inner remainder lies in (-360, 360).
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

bool CheckDirectionRightByDeg(float degrees) {
    float wrapped = WrapDeg(degrees);
    return wrapped > 270.0f || wrapped <= 90.0f;
}

}  // namespace Nilo::EngineHelper
