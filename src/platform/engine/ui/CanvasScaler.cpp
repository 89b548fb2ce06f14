/*
 * Works out a canvas scale, either a constant or one derived from the screen size and a reference
 * resolution. Each setter stores its value, then has the Canvas on the same object fit itself
 * again.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Refit();
}
void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    Refit();
}
void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    referenceResolution_ = resolution;
    Refit();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Refit();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = math::Clamp01(match);
    Refit();
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Guards the divisions and logarithms below; a size that is not positive gives a neutral
    // scale.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // With reference 800x600 and screen 1600x900, w is 2 and h is 1.5: Expand gives 1.5, Shrink 2,
    // and a match of 0.5 about 1.73.
    float w = screen.x / referenceResolution_.x, h = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a half-way match fair to both axes (2x wide and 0.5x high gives 1).
    return std::exp2(math::Lerp(std::log2(w), std::log2(h), match_));
}

void CanvasScaler::Refit() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

}  // namespace engine
