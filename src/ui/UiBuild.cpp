/*
 * Builds UI objects in layers: Rect and Fill create the transform, Picture, Cover and Label add a
 * component on top of one, and PushButton and PopupPanel build on those. The builders hand back
 * what they just made, so the caller can go on configuring it or use its object as a parent.
 * ShrinkToFit, ShrinkToFitLines and Localize work on a text that already exists. Both shrink calls
 * read the text's current font size, so that has to be set before them.
 */
#include "ui/UiBuild.h"

#include <algorithm>

#include "app/LocalizedText.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/SafeArea.h"

namespace Nilo::UiBuild {

using namespace engine;

Canvas* RootCanvas(std::string name, int sortingOrder, GameObject* parent) {
    auto* go = RectTransform::Create(std::move(name), parent)->gameObject();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    scaler->SetMatchWidthOrHeight(0.5f);
    return canvas;
}

RectTransform* Rect(GameObject* parent, std::string name, Vec2 position, Vec2 size) {
    auto* rt = RectTransform::Create(std::move(name), parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Fill(GameObject* parent, std::string name) {
    auto* rt = RectTransform::Create(std::move(name), parent);
    rt->Stretch();
    return rt;
}

Image* Picture(GameObject* parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size) {
    auto* image = Rect(parent, std::move(name), position, size)->gameObject()->AddComponent<Image>();
    SpriteRef picture = Sprite::Load(sprite);
    // A picture with 9-slice borders keeps its edges when the rect stretches it.
    if (picture && picture->hasBorder()) image->SetType(Image::Type::Sliced);
    // Moved only here because the border test above still needs the handle.
    image->SetSprite(std::move(picture));
    return image;
}

Image* Cover(GameObject* parent, std::string name, Color color) {
    auto* image = Fill(parent, std::move(name))->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* TapSurface(GameObject* on) {
    auto* image = on->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0));
    return image;
}

Text* Label(GameObject* parent, std::string name, std::string text, float fontSize, Vec2 position,
            Vec2 size) {
    auto* label = Rect(parent, std::move(name), position, size)->gameObject()->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A label laid over a button leaves the tap to what lies beneath it.
    label->SetRaycastTarget(false);
    return label;
}

Button* PushButton(GameObject* parent, std::string name, std::string_view sprite, Vec2 position, Vec2 size,
                   std::string label) {
    auto* image = Picture(parent, std::move(name), sprite, position, size);
    auto* button = image->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        auto* text = Fill(image->gameObject(), "Text")->gameObject()->AddComponent<Text>();
        text->SetText(std::move(label));
        // The label follows the button's height: a button 100 high gets a font size of 45.
        text->SetFontSize(size.y * 0.45f);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
    }
    return button;
}

void ShrinkToFit(Text* text, float inset, float minSize) {
    if (!text) return;
    text->SetWrapping(false);
    // The inset comes off both sides: 10 on a width delta of 200 leaves 180. A second call with an
    // inset narrows the rectangle again.
    if (inset > 0)
        if (auto* rect = RectTransform::Of(text->gameObject()))
            rect->SetSizeDelta(rect->sizeDelta() - Vec2{2 * inset, 0});
    text->SetAutoSize(true);
    // The current font size is the upper bound, so the text shrinks but does not grow. The min
    // keeps the range in order: size 20 with minSize 22 gives 20 to 20.
    text->SetAutoSizeRange(std::min(minSize, text->fontSize()), text->fontSize());
}

void ShrinkToFitLines(Text* text, float minSize) {
    if (!text) return;
    text->SetWrapping(true);
    text->SetAutoSize(true);
    // Size 40 with minSize 18 may drop to 18, while size 16 stays at 16.
    text->SetAutoSizeRange(std::min(minSize, text->fontSize()), text->fontSize());
}

void Localize(Text* text, std::string key) {
    // Each call adds another LocalizedText, so call it once per text.
    if (text) text->gameObject()->AddComponent<LocalizedText>()->key = std::move(key);
}

GameObject* PopupPanel(GameObject* parent, std::string name, Vec2 frameSize) {
    GameObject* root = Fill(parent, std::move(name))->gameObject();
    root->AddComponent<Popup>();
    root->AddComponent<SafeArea>();
    // The banner rests a little above the middle, where the drop-in animation lands it.
    Picture(root, "Frame", "ui/popup_frame", {0, 30.68f}, frameSize);
    return root;
}

}  // namespace Nilo::UiBuild
