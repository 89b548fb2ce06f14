#include "ui/ParallaxBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "ui/ParallaxCamera.h"
#include "ui/ParallaxLayer.h"

void ParallaxBackground::Start() {
    if (!parallaxCamera)
        if (engine::Camera* main = engine::Camera::main())
            parallaxCamera = main->GetComponent<ParallaxCamera>();
    if (parallaxCamera)
        subscription_ = parallaxCamera->onCameraTranslate.Subscribe([this](float d) { Move(d); });
    parallaxLayers.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        if (auto* layer = child->GetComponent<ParallaxLayer>()) {
            child->name = "Layer-" + std::to_string(i);
            parallaxLayers.emplace_back(layer);
        }
    }
}

// The camera outlives a background of one scene; it must not call into a destroyed one.
void ParallaxBackground::OnDestroy() {
    subscription_.Reset();
}

void ParallaxBackground::Move(float delta) {
    for (auto& layer : parallaxLayers)
        if (layer) layer->Move(delta);
}
