/*
 * Lays a text along a curve through a modifier that the text runs over its glyphs. The modifier
 * measures the glyphs' horizontal extent, samples the curve at each glyph's middle, then lifts and
 * turns the glyph to match.
 */
#include "ui/TextCurveWarp.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

AnimationCurve TextCurveWarp::DefaultArch() {
    return AnimationCurve({Keyframe(0, 0, 0, 30), Keyframe(0.5f, 0.25f), Keyframe(1, 0, -30, 0)});
}

void TextCurveWarp::Reset() {
    text = GetComponent<Text>();
    vertexCurve = DefaultArch();
    ApplyWarp();
}

void TextCurveWarp::Awake() {
    text = GetComponent<Text>();
}

void TextCurveWarp::OnEnable() {
    ApplyWarp();
}

void TextCurveWarp::OnDisable() {
    if (text) text->SetGlyphModifier(nullptr);
}

// The text lays itself out again whenever it changes and then runs the modifier, so the warp
// follows every change of text.
void TextCurveWarp::ApplyWarp() {
    if (!text) return;
    // The text holds the modifier, so it captures a checked Ref and not a bare this, which could
    // dangle.
    Ref<TextCurveWarp> self(this);
    text->SetGlyphModifier([self](std::vector<TextGlyph>& glyphs) {
        if (!self || glyphs.empty()) return;
        self->isForceUpdatingMesh = true;
        float minX = glyphs.front().position.x, maxX = minX;
        for (const TextGlyph& g : glyphs) {
            minX = std::min(minX, g.position.x);
            maxX = std::max(maxX, g.position.x + g.advance);
        }
        // The lower limit avoids a division by zero when the glyphs have no width.
        float width = std::max(maxX - minX, 1e-5f);
        for (TextGlyph& g : glyphs) {
            if (!g.visible) continue;
            Vec2 mid(g.position.x + g.advance / 2, g.position.y);
            // With minX -100 and width 200, a middle at 0 gives 0.5; the default arch and scaling
            // then lift it by 0.25 * 50 = 12.5.
            float x0 = (mid.x - minX) / width;
            float y0 = self->vertexCurve.Evaluate(x0) * self->yCurveScaling;
            float x1 = x0 + 0.0001f;
            float y1 = self->vertexCurve.Evaluate(x1) * self->yCurveScaling;
            Vec2 tangent(x1 * width + minX - mid.x, y1 - y0);
            float length = tangent.magnitude();
            tangent = length > 0.00001f ? tangent / length : Vec2();
            float angle = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * math::kRad2Deg;
            // acos gives no sign, so a slope 10 degrees downward comes out as 10 and is turned
            // into 350.
            if (!(tangent.y > 0)) angle = 360 - angle;
            g.rotation = angle;
            // Turning the half-advance offset as well makes the glyph pivot about its middle, not
            // its left edge.
            g.position = mid + Vec2(0, y0) + math::Rotate({-g.advance / 2, 0}, angle);
        }
        self->isForceUpdatingMesh = false;
    });
}
