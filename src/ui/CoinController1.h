#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class RectTransform;
class Text;
class UiParticleBurst;
}  // namespace engine

class UIAttractor;

namespace WordConnect {

// The currency fly-in: a burst of currency particles from where a reward was given to the
// currency's counter, which counts from the old to the new amount as they arrive. The balance has
// already changed; this only animates the display. The burst lives on the controller's own canvas,
// so the screen it started from may close while the particles fly.
class CoinController1 : public Nilo::SingletonComponent<CoinController1> {
public:
    // A small canvas holding a particle burst whose first child is the point the particles fly to.
    engine::Prefab _ParticleCanvas;
    engine::Ref<engine::UiParticleBurst> _Particle;
    engine::Ref<engine::RectTransform> _Target;

    // Starts one effect and returns at once. amountToShow particles of partSize units; the effect
    // draws at sorting order `layer`.
    void ShowAnimation(engine::RectTransform* fromRect, UIAttractor* attractor, int fromCoinAmount,
                       int toCoinAmount, int amountToShow, float partSize, int layer);
    static void SetCoinsText(int amount, engine::Text& text);

    // The controller with its canvas, kept by the scene that builds it.
    static CoinController1* Build(engine::GameObject* parent = nullptr);
    // The template of one effect's canvas.
    static engine::GameObject* BuildParticleCanvas(engine::GameObject* parent);

private:
    struct Showing;
    engine::Routine AnimateCoins(engine::Ref<engine::RectTransform> fromRect,
                                 engine::Ref<UIAttractor> attractor, int fromCoinAmount, int toCoinAmount,
                                 int amountToShow, float partSize, int layer);

    // The newest showing of each counter, by the counter's instance.
    std::unordered_map<std::uintptr_t, std::weak_ptr<Showing>> newest_;
};

}  // namespace WordConnect
