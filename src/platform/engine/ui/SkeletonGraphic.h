#pragma once

#include <string>

#include "platform/engine/render/Skeleton.h"

namespace engine {

// The UI variant: the layers are images filling the object's rectangle.
class SkeletonGraphic final : public SkeletonComponent {
protected:
    GameObject* MakeLayer(const std::string& slot) override;
    void ShowLayer(GameObject& layer, const std::string& picture) override;
    void Pose(GameObject& layer, Vec2 offset, Vec2 scale) override;
};

}  // namespace engine
