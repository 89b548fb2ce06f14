#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Bends its text round a circle of `Radius`, the middle of the text at the top.
class CircularText : public engine::Component {
public:
    engine::Ref<engine::Text> m_TextComponent;
    float m_radius = 10;
    engine::Ref<engine::RectTransform> m_RectTransform;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float GetMaxRadius() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
