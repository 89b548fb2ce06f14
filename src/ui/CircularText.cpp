/*
 * While enabled, a modifier installed on the text moves and turns each visible glyph from its
 * place on a straight line to one on the circle. It reads the radius and the rect anew on each
 * run. Disabling removes it.
 */
#include "ui/CircularText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {
// A circle of no size would divide by zero; the text then sits on a tiny circle instead.
constexpr float kMinimumRadius = 0.001f;
}  // namespace

void CircularText::Awake() {
    m_TextComponent = GetComponent<Text>();
    m_RectTransform = RectTransform::Of(gameObject());
}

float CircularText::GetMaxRadius() const {
    if (!m_RectTransform) return 0;
    Vec2 size = m_RectTransform->rect().size();
    return std::min(size.x, size.y) / 2;
}

void CircularText::SetRadius(float radius) {
    // In a 200 x 120 rect the limit is 60, so 80 becomes 60. Without a rect the limit is 0.
    m_radius = std::clamp(radius, 0.0f, GetMaxRadius());
    if (isActiveAndEnabled()) OnEnable();  // bend again
}

void CircularText::OnEnable() {
    if (!m_TextComponent) return;
    // The text holds the modifier and may outlive this component, so it captures a Ref and does
    // nothing once that is gone.
    Ref<CircularText> self(this);
    m_TextComponent->SetGlyphModifier([self](std::vector<TextGlyph>& glyphs) {
        if (!self) return;
        float maxR = self->GetMaxRadius();
        for (TextGlyph& g : glyphs) {
            if (!g.visible) continue;
            Vec2 mid(g.position.x + g.advance / 2, g.position.y);
            // The glyph's height is added to the radius, so a lower line sits on a smaller circle:
            // radius 100 and y -20 give 80.
            float r = std::max(std::min(self->m_radius + g.position.y, maxR), kMinimumRadius);
            // Distance along the line becomes an angle. At x 0 this gives -90 degrees, which lands
            // at (0, r), the top, with no turn; a quarter of the circumference further on it gives
            // 0, which lands at (r, 0) with a turn of -90.
            float theta = ((mid.x / (2 * std::numbers::pi_v<float> * r)) - 0.5f) * 360 + 90;
            float rad = theta * math::kDeg2Rad;
            Vec2 centre(r * std::cos(rad), -r * std::sin(rad));
            float turn = -(std::atan2(std::sin(rad), std::cos(rad)) * math::kRad2Deg) - 90;
            g.rotation = turn;
            // The point on the circle belongs to the glyph's middle, so its start is half an
            // advance back along the turned baseline.
            g.position = centre + math::Rotate({-g.advance / 2, 0}, turn);
        }
    });
}

void CircularText::OnDisable() {
    if (m_TextComponent) m_TextComponent->SetGlyphModifier(nullptr);
}
