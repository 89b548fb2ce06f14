/*
 * Builds each slot of a figure as two nested rectangles, created hidden by MakeLayer, where
 * ShowLayer changes the sprite on the inner one and Pose moves and scales the outer one.
 */
#include "platform/engine/ui/SkeletonGraphic.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

GameObject* SkeletonGraphic::MakeLayer(const std::string& slot) {
    RectTransform* layer = RectTransform::Create(slot, gameObject());
    // Anchors at opposite corners with no size delta make both rectangles fill their parent; the
    // pivot starts at the bottom centre.
    for (RectTransform* rect : {layer, RectTransform::Create("Picture", layer->gameObject())}) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetPivot({0.5f, 0});
    }
    RectTransform* picture = RectTransform::Of(layer->gameObject()->GetChild(0));
    if (skeletonData)
        if (auto it = skeletonData->pivots.find(slot); it != skeletonData->pivots.end())
            picture->SetPivot(it->second);
    auto* image = picture->gameObject()->AddComponent<Image>();
    image->SetRaycastTarget(false);
    layer->gameObject()->SetActive(false);
    return layer->gameObject();
}

GameObject* SkeletonGraphic::PictureOf(GameObject& layer) {
    // A layer without a child serves as its own picture.
    return layer.childCount() > 0 ? layer.GetChild(0) : &layer;
}

void SkeletonGraphic::ShowLayer(GameObject& layer, const std::string& picture) {
    // An empty name keeps the old sprite and just hides the layer.
    if (auto* image = PictureOf(layer)->GetComponent<Image>(); image && !picture.empty())
        image->SetSprite(Sprite::Load(picture));
    layer.SetActive(!picture.empty());
}

void SkeletonGraphic::Pose(GameObject& layer, Vec2 offset, Vec2 scale) {
    if (auto* rect = RectTransform::Of(&layer)) rect->SetAnchoredPosition(offset);
    layer.transform.localScale = {scale.x, scale.y, 1};
}

}  // namespace engine
