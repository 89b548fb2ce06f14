#pragma once

#include <string>

#include "platform/engine/render/Skeleton.h"

namespace engine {

// The UI variant: the layers fill the object's rectangle, each with an image "Picture" under it
// (which turns about the slot's pivot, so a part can move on its own while the figure poses).
class SkeletonGraphic final : public SkeletonComponent {
protected:
    GameObject* MakeLayer(const std::string& slot) override;
    void ShowLayer(GameObject& layer, const std::string& picture) override;
    GameObject* PictureOf(GameObject& layer) override;
    void Pose(GameObject& layer, Vec2 offset, Vec2 scale) override;
};

}  // namespace engine
