#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// Particles born at the object at a steady rate, flying out in a cone, fading from the start
// colour to the end colour over their life. They live in world space: moving the emitter leaves
// the born ones where they are.
class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    float emissionRate = 10;    // particles per second while emitting
    float lifetime = 1;         // seconds
    float speed = 2;            // world units per second
    float size = 0.2f;          // world units
    float spreadDegrees = 360;  // the cone round the object's up direction
    Vec2 gravity;               // world units per second squared
    Vec3 shapePosition;         // where particles are born, in the emitter's own space
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0);
    int maxParticles = 1000;
    SpriteRef sprite;  // null: soft squares
    // Seeds the system's own generator; the same seed gives the same particles.
    std::uint32_t seed = 1;

    void Play();
    // Stops emitting; particles alive finish their lives.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    Rect bounds() const override;
    void Draw(const WorldView& view) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0;
    };
    float Random01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float owed_ = 0;
    std::uint32_t state_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
