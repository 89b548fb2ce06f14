#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/system/RandomGenerator.h"

namespace engine {

// A burst of small sprites (coins, stars) that spring out of the object's rect and fly into a
// target rect: an event for each arrival and one when the last has arrived. An empty burst ends at
// once, in the next frame, with its last event alone.
class UiParticleBurst final : public Graphic {
public:
    struct Particle {
        Vec2 position;  // local to the burst's rect
        Vec2 start, spread;
        float born = 0;  // seconds after Play
        bool spawned = false, arrived = false;
    };

    UiEvent<int> onParticleArrived;  // the particle's index
    UiEvent<> onLastParticleArrived;

    UiParticleBurst();

    int count() const { return count_; }
    void SetCount(int n) { count_ = std::max(0, n); }
    Vec2 particleSize() const { return size_; }
    void SetParticleSize(Vec2 s) { size_ = s; }
    const SpriteHandle& sprite() const { return sprite_; }
    void SetSprite(SpriteHandle s) { sprite_ = std::move(s); }
    // Particles appear one after another over this time.
    float emissionDuration() const { return emission_; }
    void SetEmissionDuration(float seconds) { emission_ = std::max(0.0f, seconds); }
    float spreadRadius() const { return spreadRadius_; }
    void SetSpreadRadius(float r) { spreadRadius_ = r; }
    void SetTimes(float spreadSeconds, float flightSeconds);
    // Where the particles fly; without one they fade where they spread to.
    RectTransform* target() const { return target_; }
    void SetTarget(RectTransform* target) { target_ = target; }
    void SetUnscaledTime(bool on) { unscaled_ = on; }
    void SetSeed(int seed) { random_.InitState(seed); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void Populate(DrawItem& item) const override;

protected:
    void Update() override;

private:
    Vec2 TargetPoint() const;

    int count_ = 10;
    Vec2 size_{40, 40};
    SpriteHandle sprite_;
    float emission_ = 0.2f, spreadRadius_ = 80, spreadTime_ = 0.3f, flightTime_ = 0.6f;
    Ref<RectTransform> target_;
    bool unscaled_ = false;
    RandomGenerator random_{1};

    std::vector<Particle> particles_;
    bool playing_ = false;
    float clock_ = 0;
    int arrived_ = 0;
};

}  // namespace engine
