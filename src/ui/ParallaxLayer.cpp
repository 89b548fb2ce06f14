#include "ui/ParallaxLayer.h"

#include "platform/engine/GameObject.h"

void ParallaxLayer::Move(float delta) {
    transform().localPosition.y += parallaxFactor * delta;
}
