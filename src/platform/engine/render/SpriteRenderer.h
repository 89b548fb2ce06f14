#pragma once

#include <string_view>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/UiMaterial.h"

namespace engine {

// Draws a sprite at its object, sized by the sprite's pixels per unit and the object's scale.
class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    // The sprite's own material. The shader "highlight" draws it lit up with a slow warm pulse;
    // other materials draw it as it is.
    UiMaterial material;
    static constexpr const char* HighlightShader = "highlight";

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view spriteName);
    void SetSprite(std::string_view spriteName) { sprite = Sprite::Load(spriteName); }

    Rect bounds() const override;
    void Draw(const WorldView& view) override;

private:
    // The sprite's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
};

}  // namespace engine
