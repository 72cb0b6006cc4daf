/*
 * Simulates an effect's particles on the CPU. Play resets the clock and fires the first bursts;
 * each Simulate then ages, moves and removes live particles before emitting new ones, so newborns
 * first move on the next step. Colour and size are not stored per frame but derived from age when
 * asked for.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    rateDebt_ = 0;
    nextBurst_ = 0;
    // nextBurst_ only moves forward, so the bursts must be in ascending time.
    std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // A burst at time 0 fires at once, so an effect shows on the frame it is played.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0) Emit(bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform()->position();
    // Births beyond maxParticles are dropped, not put off.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The square root spreads births evenly over the area: a value of 0.25 gives half the
        // radius, which encloses a quarter of the circle.
        float a = Random::Range(0.0f, 2 * kPi), r = shapeRadius * std::sqrt(Random::Value());
        p.position = origin + Vec3{std::cos(a) * r, std::sin(a) * r, 0};
        float dir = (directionDegrees + Random::Range(-spreadDegrees / 2, spreadDegrees / 2)) * kDeg2Rad;
        float speed = Random::Range(speedMin, speedMax);
        p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed, 0};
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
        p.size = Random::Range(sizeMin, sizeMax);
        p.angularVelocity = Random::Range(spinMin, spinMax);
        p.rotation = Random::Range(0.0f, 360.0f);
        p.startColor = Color::Lerp(colorA, colorB, Random::Value());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Clamped so a long step stops the particle instead of reversing it: drag 5 with dt 0.3
        // would give -0.5.
        if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    elapsed_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) Emit(bursts[nextBurst_++].count);
    if (rateOverTime > 0) {
        // Carries the fraction over: 20 a second at 0.016 s adds 0.32 a step, so the fourth step
        // reaches 1.28, emits one and keeps 0.28.
        rateDebt_ += rateOverTime * dt;
        int n = static_cast<int>(rateDebt_);
        rateDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (looping) {
            elapsed_ = 0;
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // endColor tints the start colour instead of replacing it: red 0.5 with an end factor of 0.5
    // finishes at 0.25.
    Color end{p.startColor.r * endColor.r, p.startColor.g * endColor.g, p.startColor.b * endColor.b, p.startColor.a * endColor.a};
    return Color::Lerp(p.startColor, end, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * Lerp(1.0f, endSizeFactor, t);
}

}  // namespace engine
