/*
 * Simulates particles in world space and draws them as one mesh of squares. Each update ages and
 * moves the living, removes those past their lifetime, then emits new ones if emitting. Random
 * numbers come from a private generator state, which has to be non-zero before the first draw.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    // xorshift never leaves zero, so a seed of 0 is replaced by 1.
    state_ = seed ? seed : 1;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Seeds only if Awake has not; playing again continues the random sequence.
    if (state_ == 0) state_ = seed ? seed : 1;
    emitting_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    // Drops the fraction of a particle still due, so a later Play starts from nothing.
    owed_ = 0;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and the system's own, so particles never disturb the game's random draws.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (state_ == 0) state_ = seed ? seed : 1;
    Vec2 origin = transform().TransformPoint(shapePosition).xy();
    // Angle 0 points along x, so 90 turns it to the object's up. A spread of 60 on an unrotated
    // object gives angles from 60 to just under 120.
    float up = transform().eulerZ() + 90.0f;
    // At the particle limit the rest of the count is dropped, not carried over.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        float angle = (up + (Random01() - 0.5f) * spreadDegrees) * math::kDeg2Rad;
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting_) return;
    // Carries fractions between frames: 10 per second over 0.25 s is 2.5, so 2 are born and 0.5
    // waits. Those born now first move in the next update.
    owed_ += emissionRate * dt;
    int born = static_cast<int>(owed_);
    owed_ -= static_cast<float>(born);
    Emit(born);
}

Rect ParticleSystem::bounds() const {
    Vec2 origin = transform().position().xy();
    if (particles_.empty()) return {origin.x, origin.y, 0, 0};
    Vec2 lo = particles_[0].position, hi = lo;
    for (const auto& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    float half = size * 0.5f;
    return {lo.x - half, lo.y - half, hi.x - lo.x + size, hi.y - lo.y + size};
}

void ParticleSystem::Draw(const WorldView& view) {
    if (particles_.empty()) return;
    const Sprite* picture = sprite && !sprite->missing() ? sprite.get() : nullptr;
    float half = size * 0.5f * view.pixelsPerUnit;
    vertices_.clear();
    indices_.clear();
    for (const auto& p : particles_) {
        Color c =
            view.Lit(Color::Lerp(startColor, endColor, math::Clamp01(p.age / std::max(1e-6f, lifetime))));
        Vec2 s = view.ToScreen(p.position);
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{s.x - half, s.y - half}, c, {0, 0}});
        vertices_.push_back({{s.x - half, s.y + half}, c, {0, 1}});
        vertices_.push_back({{s.x + half, s.y + half}, c, {1, 1}});
        vertices_.push_back({{s.x + half, s.y - half}, c, {1, 0}});
        // Offsetting by base makes the two triangles use this particle's own four vertices.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    view.target.DrawMesh(vertices_, indices_, picture);
}

}  // namespace engine
