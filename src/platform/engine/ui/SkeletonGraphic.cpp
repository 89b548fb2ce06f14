#include "platform/engine/ui/SkeletonGraphic.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

GameObject* SkeletonGraphic::MakeLayer(const std::string& slot) {
    RectTransform* layer = RectTransform::Create(slot, gameObject());
    layer->SetAnchorMin({0, 0});
    layer->SetAnchorMax({1, 1});
    layer->SetSizeDelta({0, 0});
    layer->SetPivot({0.5f, 0});
    auto* image = layer->gameObject()->AddComponent<Image>();
    image->SetRaycastTarget(false);
    layer->gameObject()->SetActive(false);
    return layer->gameObject();
}

void SkeletonGraphic::ShowLayer(GameObject& layer, const std::string& picture) {
    if (auto* image = layer.GetComponent<Image>(); image && !picture.empty())
        image->SetSprite(Sprite::Load(picture));
    layer.SetActive(!picture.empty());
}

void SkeletonGraphic::Pose(GameObject& layer, Vec2 offset, Vec2 scale) {
    if (auto* rect = RectTransform::Of(&layer)) rect->SetAnchoredPosition(offset);
    layer.transform.localScale = {scale.x, scale.y, 1};
}

}  // namespace engine
