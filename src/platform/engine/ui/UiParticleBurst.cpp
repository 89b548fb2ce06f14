/*
 * Animates a burst in two phases per particle, a spread from the rect's centre and then a flight.
 * Play lays out all particles with staggered birth times, Update moves them from one shared clock
 * and raises the arrival events, and Populate draws those born but not yet arrived. Stop clears
 * the particles without raising an event.
 */
#include "platform/engine/ui/UiParticleBurst.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

UiParticleBurst::UiParticleBurst() {
    SetRaycastTarget(false);
}

void UiParticleBurst::SetTimes(float spreadSeconds, float flightSeconds) {
    // A zero time skips its phase; Update then never divides by it.
    spreadTime_ = std::max(0.0f, spreadSeconds);
    flightTime_ = std::max(0.0f, flightSeconds);
}

void UiParticleBurst::Play() {
    particles_.assign(static_cast<std::size_t>(count_), Particle{});
    Vec2 centre = rectTransform() ? rectTransform()->rect().center() : Vec2{};
    for (int i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        // Births are spaced evenly from 0 to emission_: 5 particles over 0.2 s appear at 0, 0.05,
        // 0.1, 0.15 and 0.2. A single particle would divide by zero, so it starts at 0.
        p.born = count_ > 1 ? emission_ * static_cast<float>(i) / static_cast<float>(count_ - 1) : 0;
        p.start = p.position = centre;
        float angle = random_.Range(0.0f, 360.0f), distance = spreadRadius_ * random_.Range(0.4f, 1.0f);
        p.spread = centre + math::Rotate({distance, 0}, angle);
    }
    clock_ = 0;
    arrived_ = 0;
    playing_ = true;
}

void UiParticleBurst::Stop() {
    playing_ = false;
    particles_.clear();
}

Vec2 UiParticleBurst::TargetPoint() const {
    RectTransform* t = target_;
    // Converted to local space on each update, so the flight follows a target that moves.
    return t ? transform().InverseTransformPoint(t->WorldCenter()).xy() : Vec2{};
}

void UiParticleBurst::Update() {
    if (!playing_) return;
    // Lets the loop notice that a listener destroyed this object before it touches a member again.
    Ref<UiParticleBurst> self(this);
    clock_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    bool hasTarget = static_cast<bool>(target_);
    Vec2 goal = TargetPoint();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (p.arrived || clock_ < p.born) continue;
        p.spawned = true;
        float age = clock_ - p.born;
        if (age < spreadTime_) {
            float t = age / spreadTime_;
            // Eases out: halfway through the time, 0.75 of the distance is covered.
            p.position = Vec2::Lerp(p.start, p.spread, 1 - (1 - t) * (1 - t));
            continue;
        }
        float t = flightTime_ > 0 ? std::min(1.0f, (age - spreadTime_) / flightTime_) : 1.0f;
        // Eases in from the spread point: halfway through the time, a quarter of the way. Without
        // a target the particle waits there and still counts as arrived when the time is up.
        p.position = hasTarget ? Vec2::Lerp(p.spread, goal, t * t) : p.spread;
        if (t < 1) continue;
        p.arrived = true;
        ++arrived_;
        onParticleArrived.Invoke(static_cast<int>(i));
        if (!self || !playing_) return;  // a listener stopped or restarted the burst
    }
    if (arrived_ >= static_cast<int>(particles_.size())) {
        // Cleared before the event, so a listener that calls Play again keeps its new burst
        // running.
        playing_ = false;
        onLastParticleArrived.Invoke();
    }
}

void UiParticleBurst::Populate(DrawItem& item) const {
    item.sprite = sprite_;
    Vec2 half = size_ * 0.5f;
    for (const Particle& p : particles_) {
        if (!p.spawned || p.arrived) continue;
        Color c = item.color;
        if (!target_) {
            // Time since the spread ended; with a flight of 0.6 s, the alpha is halved at 0.3.
            float age = clock_ - p.born - spreadTime_;
            if (age > 0 && flightTime_ > 0) c.a *= 1 - std::min(1.0f, age / flightTime_);
        }
        Vec2 a = p.position - half, b = p.position + half;
        item.AddQuad({a, Vec2{a.x, b.y}, b, Vec2{b.x, a.y}}, c);
    }
}

}  // namespace engine
