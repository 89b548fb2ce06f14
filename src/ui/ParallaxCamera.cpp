#include "ui/ParallaxCamera.h"

#include "platform/engine/GameObject.h"

void ParallaxCamera::Start() {
    oldPosition = transform().position().y;
}

void ParallaxCamera::FixedUpdate() {
    float y = transform().position().y;
    if (y == oldPosition) return;
    onCameraTranslate.Raise(oldPosition - y);
    oldPosition = y;
}
