#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"

namespace picture_test {

// A camera at the origin that sees 10 world units top to bottom: on the 1280x720 test screen one
// unit is 72 pixels and the world origin is the screen's middle (640, 360).
inline engine::Camera* MakeCamera(engine::Color background = engine::Color::FromBytes(0, 0, 80)) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = background;
    return camera;
}

// A flat picture of one colour; at 100 pixels per unit a 100x100 one is a world unit square.
inline engine::SpriteRef Solid(const std::string& name, engine::Color color, int w = 100, int h = 100) {
    return engine::Sprite::FromBitmap(name, engine::Bitmap(w, h, engine::Color32::From(color)));
}

inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << ") is not near (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color expected, int tolerance = 3) {
    return Near(actual, engine::Color32::From(expected), tolerance);
}

// How many pixels of two frames of one size are not near each other (every `step`th in x and y).
inline int Differing(const engine::Bitmap& a, const engine::Bitmap& b, int step = 1) {
    int differing = 0;
    for (int y = 0; y < a.height(); y += step)
        for (int x = 0; x < a.width(); x += step)
            if (!Near(a.GetPixel(x, y), b.GetPixel(x, y))) ++differing;
    return differing;
}

}  // namespace picture_test
